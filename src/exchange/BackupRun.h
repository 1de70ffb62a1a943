#pragma once

#include <QString>

#include <vector>

namespace books {
class Context;
}
namespace platform {
class Progress;
}
namespace platform::archive {
struct FileToPack;
}

namespace exchange {

class OpenBookkeeping;
class TBackup;

// "Buchhaltung" › "Backup": packs the regular files of the chosen folder (no sub-folders, no
// links) into "<BackupPath>/<Bezeichnung>.fxc", a new archive or an update of the old one.
// Database files are copied only while nobody else holds them: the open bookkeeping is closed
// for the copy and opened again after it, every other one is held idle until it is copied.
class BackupRun {
public:
    BackupRun(books::Context& context, TBackup& dialog, OpenBookkeeping& bookkeeping, platform::Progress& progress);

    void mBackupClick();

    static inline const QString Extension = QStringLiteral(".fxc");
    static inline const QString OldPasswordMessage =
        QStringLiteral("Das Passwort passt nicht zum bestehenden Backup-Archiv!");

    // The files that go into the archive: the folder's regular files, without the archive itself
    // and the temporary files of an interrupted write of it.
    static std::vector<platform::archive::FileToPack> filesToPack(const QString& folder, const QString& archivePath);
    // Removes the temporary archives an interrupted write of this archive left beside it
    // ("Firma.fxc.Ab12Cd"); those of other archives stay.
    static void removeLeftovers(const QString& archivePath);

private:
    bool run(const QString& archivePath);

    books::Context& context_;
    TBackup& dialog_;
    OpenBookkeeping& bookkeeping_;
    platform::Progress& progress_;
};

}  // namespace exchange
