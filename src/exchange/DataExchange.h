#pragma once

#include <memory>

namespace books {
class Context;
class ShellHooks;
}
namespace platform {
class ModalDialogs;
class Progress;
}

namespace exchange {

class BackupRun;
class OpenBookkeeping;
class RestoreRun;
class TBackup;
class TImport;
class TRestore;

// The data exchange's windows and commands for one session: "Import" › "Brevalo DB", "Backup"
// and "Restore". Long work reports to the progress set by the widgets (silent until then).
class DataExchange {
public:
    DataExchange(books::Context& context, OpenBookkeeping& bookkeeping);
    ~DataExchange();

    TImport& Import() { return *import_; }
    TBackup& Backup() { return *backup_; }
    TRestore& Restore() { return *restore_; }

    void setProgress(std::unique_ptr<platform::Progress> progress);
    platform::ModalDialogs& dialogs();

    // The import command; the unwired Buchungstexte1Click shows the same dialog without the
    // folder rule afterwards.
    void ImportBrevaloDBClick();
    void Buchungstexte1Click();
    void mBackupClick();
    void mRestoreClick();

    void installCommands(books::ShellHooks& hooks);

private:
    class ForwardingProgress;

    books::Context& context_;
    std::unique_ptr<ForwardingProgress> progress_;
    std::unique_ptr<TImport> import_;
    std::unique_ptr<TBackup> backup_;
    std::unique_ptr<TRestore> restore_;
    std::unique_ptr<BackupRun> backupRun_;
    std::unique_ptr<RestoreRun> restoreRun_;
};

}  // namespace exchange
