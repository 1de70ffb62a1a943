/*
 * Owns the import, backup and restore windows and their runs for one session and installs their
 * commands. The windows and runs all share the one ForwardingProgress, which is built first. A
 * progress given later through setProgress therefore reaches all of them at once, and until then
 * their steps go to a silent progress. The backup and restore commands go through their runs,
 * which also receive the open bookkeeping.
 */
#include "exchange/DataExchange.h"

#include "books/Context.h"
#include "books/ShellHooks.h"
#include "exchange/BackupRun.h"
#include "exchange/RestoreRun.h"
#include "exchange/TBackup.h"
#include "exchange/TImport.h"
#include "exchange/TRestore.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"

namespace exchange {

// The windows keep one progress for the whole run; the widgets put the real one behind it.
class DataExchange::ForwardingProgress final : public platform::Progress {
public:
    // Each call goes to the current target, so a progress set between calls takes over from the
    // next call.
    void start(const QString& caption, std::int64_t total) override { target().start(caption, total); }
    void step(std::int64_t done) override { target().step(done); }
    void finish() override { target().finish(); }
    // Setting a new progress replaces and destroys the one set before.
    void set(std::unique_ptr<platform::Progress> progress) { progress_ = std::move(progress); }

private:
    // Until a progress is set, calls go to silent_.
    platform::Progress& target() { return progress_ ? *progress_ : silent_; }
    platform::SilentProgress silent_;
    std::unique_ptr<platform::Progress> progress_;
};

// progress_ must be built before import_, backupRun_ and restoreRun_, which take *progress_.
DataExchange::DataExchange(books::Context& context, OpenBookkeeping& bookkeeping)
    : context_(context)
    , progress_(std::make_unique<ForwardingProgress>())
    , import_(std::make_unique<TImport>(context, *progress_))
    , backup_(std::make_unique<TBackup>(context))
    , restore_(std::make_unique<TRestore>(context.prompts(), context.programFolder().actDir()))
    , backupRun_(std::make_unique<BackupRun>(context, *backup_, bookkeeping, *progress_))
    , restoreRun_(std::make_unique<RestoreRun>(context, *restore_, bookkeeping, *progress_))
{
}

DataExchange::~DataExchange() = default;

void DataExchange::setProgress(std::unique_ptr<platform::Progress> progress)
{
    progress_->set(std::move(progress));
}

platform::ModalDialogs& DataExchange::dialogs()
{
    return context_.dialogs();
}

void DataExchange::Buchungstexte1Click()
{
    context_.dialogs().showModal(*import_);
}

// Unlike Buchungstexte1Click alone, this also makes the program folder the current directory again
// once the dialog closes.
void DataExchange::ImportBrevaloDBClick()
{
    Buchungstexte1Click();
    context_.programFolder().restoreCurrentDirectory();
}

void DataExchange::mBackupClick()
{
    backupRun_->mBackupClick();
}

void DataExchange::mRestoreClick()
{
    restoreRun_->mRestoreClick();
}

void DataExchange::installCommands(books::ShellHooks& hooks)
{
    // The lambdas capture this, so these commands must not run after this object is destroyed.
    hooks.setCommand(books::Command::ImportBrevaloDBClick, [this] { ImportBrevaloDBClick(); });
    hooks.setCommand(books::Command::mBackupClick, [this] { mBackupClick(); });
    hooks.setCommand(books::Command::mRestoreClick, [this] { mRestoreClick(); });
}

}  // namespace exchange
