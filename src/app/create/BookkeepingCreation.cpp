/*
 * Runs the "Neue Buchhaltung" command as one sequence in Neu1Click: it checks the name, closes the
 * open bookkeeping, copies the template, connects, shows the settings dialog, switches state and
 * window, and runs the chart step. A ReturnPoint taken before the close lets each later failure
 * bring the previous bookkeeping back. Once the copy has succeeded, every failure path calls
 * abandon to remove the copied file. The shell does the window work and the lifecycle member
 * closes and enters sessions. The TNewBH member keeps the dialog's answers, which
 * switchToNewBookkeeping reads afterwards.
 */
#include "app/create/BookkeepingCreation.h"

#include "platform/core/PlainFileName.h"

#include "app/ReturnPoint.h"
#include "app/Session.h"
#include "app/create/BookkeepingCreationShell.h"
#include "app/TDBLogin.h"
#include "app/create/CopyFile.h"
#include "app/create/NewBookkeepingName.h"
#include "books/BookkeepingState.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

// lifecycle_ and chartStep_ get the same shell, which serves as both BookkeepingShell and
// ChartStepShell.
BookkeepingCreation::BookkeepingCreation(Session& session, BookkeepingCreationShell& shell)
    : session_(session)
    , shell_(shell)
    , lifecycle_(session, shell)
    , chartStep_(session, shell)
    , newBH_(session)
{
}

QString BookkeepingCreation::invalidNameMessage(const QString& name)
{
    // The name is the first placeholder and the rule text from plainFileNameRule the second, so
    // the rule follows the refused name.
    return QStringLiteral("\"%1\" ist kein gültiger Name für eine Buchhaltung. %2").arg(name, platform::plainFileNameRule());
}

QString BookkeepingCreation::existingNameMessage(const QString& name)
{
    return QStringLiteral("Eine Buchhaltung mit dem Namen \"%1\" existiert bereits. Bitte wählen Sie einen anderen "
                          "Namen!")
        .arg(name);
}

QString BookkeepingCreation::copyFailedMessage(const QString& source, const QString& destination)
{
    return QStringLiteral("Die Vorlage %1 konnte nicht nach %2 kopiert werden!").arg(source, destination);
}

BookkeepingCreation::Outcome BookkeepingCreation::Neu1Click()
{
    platform::Prompts& prompts = session_.prompts();
    // The open bookkeeping stays open until the new one is sure to be made, and opens again when
    // it is not.
    const auto name = askName();
    if (!name)
        return Outcome::Cancelled;
    // The name is checked before anything is closed or written, so a refusal leaves the open
    // bookkeeping and the disk as they were.
    if (!isPlainFileName(*name)) {
        prompts.message(invalidNameMessage(*name), platform::MessageKind::Warning);
        return Outcome::Refused;
    }
    // For the name "Kasse" the file is "Kasse.fdb" in the login's database folder, and this path
    // is used for the copy and for its removal.
    const QString fileName = *name + QStringLiteral(".fdb");
    const QString localPath = QDir(session_.DBLogin().databaseFolder()).filePath(fileName);
    // This check only gives the early message; the copy below uses Keep, so a file that appears in
    // between is still not overwritten.
    if (QFileInfo::exists(localPath)) {
        prompts.message(existingNameMessage(*name), platform::MessageKind::Warning);
        return Outcome::Refused;
    }
    // Taken before the close, so the point records the bookkeeping that is still open and its
    // page.
    const ReturnPoint back = ReturnPoint::current(session_);
    // Only an open bookkeeping is closed; when that close fails, nothing has been copied yet and
    // nothing needs restoring.
    if (session_.State().BH_Opened && !lifecycle_.sbCloseClick())
        return Outcome::Failed;
    const QString templatePath = session_.programFolder().filePath(TemplateFile);
    if (!CopyFile(templatePath, localPath, ExistingDestination::Keep)) {
        prompts.message(copyFailedMessage(templatePath, localPath), platform::MessageKind::Error);
        // No abandon here: with Keep a failed copy leaves no destination file, and an existing one
        // is not ours to remove.
        back.returnTo(session_, lifecycle_);
        return Outcome::Failed;
    }

    // In multi-user mode the database name is a server path, but the local path stays the file
    // that abandon removes.
    const QString database = shell_.newDatabaseName(localPath, fileName);
    if (!connect(database)) {
        // connect has already shown the database error, so only the cleanup remains.
        abandon(localPath);
        back.returnTo(session_, lifecycle_);
        return Outcome::Failed;
    }
    // The file name is recorded only once the connection has succeeded.
    session_.State().BH_FileName = database;
    shell_.setCaption(shell_.caption() + QStringLiteral(" - ") + database);

    shell_.showNewBookkeepingDialog(newBH_);
    // ExitDlg marks a cancelled dialog: the new session is closed and its connection detached
    // before the copied file is removed.
    if (newBH_.ExitDlg) {
        lifecycle_.sbCloseClick();
        session_.UniDBConnection1().detach();
        abandon(localPath);
        back.returnTo(session_, lifecycle_);
        return Outcome::Cancelled;
    }
    // The chart step's result is not checked, so the outcome is Created even when that step stops
    // with its own message.
    switchToNewBookkeeping();
    chartStep_.sbKontenrahmenClick();
    return Outcome::Created;
}

// The typed name without surrounding blanks; nullopt for no name or a cancelled input.
std::optional<QString> BookkeepingCreation::askName()
{
    // A cancelled input and an answer of only blanks both count as no name.
    const auto answer = session_.prompts().input(NameCaption, NameLabel, QString());
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    return answer->trimmed();
}

bool BookkeepingCreation::connect(const QString& database)
{
    platform::db::Connection& connection = session_.UniDBConnection1();
    try {
        // The old database is detached first; attach throws DbError on failure, so enterSession
        // runs only on a working connection.
        connection.detach();
        connection.attach(shell_.connectionParams(database));
        lifecycle_.enterSession();
        return true;
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
        return false;
    }
}

// The copied file holds no settings row and would only be mistaken for a bookkeeping.
void BookkeepingCreation::abandon(const QString& copiedFile)
{
    // A failed remove is reported only while the file still exists; a file that is already gone is
    // not an error.
    if (!QFile::remove(copiedFile) && QFileInfo::exists(copiedFile)) {
        session_.prompts().message(QStringLiteral("Die Datei %1 konnte nicht gelöscht werden!").arg(copiedFile),
                                   platform::MessageKind::Error);
    }
}

void BookkeepingCreation::switchToNewBookkeeping()
{
    books::BookkeepingState& state = session_.State();
    // BH_New marks the set-up that ChartStep completes and clears; BH_Opened makes the next
    // creation close this bookkeeping first.
    state.AutoBelegNr = true;
    state.TabEnter = true;
    state.A = 0;
    state.BH_New = true;
    state.BH_Opened = true;
    state.In_BuchungsDatum = false;
    shell_.enableChartCommand();
    // Effektiv enables only mEffMwSt and SaldoPauschal only mSaldo; any other method leaves both
    // disabled.
    const VersteuerungsMethode method = newBH_.cxRadioGroup2;
    shell_.setVatStatementEntries(method == VersteuerungsMethode::Effektiv,
                                  method == VersteuerungsMethode::SaldoPauschal);
    shell_.applyNewBookkeepingPresentation(state);
    shell_.restoreWorkingGridLayouts();
}

}  // namespace app
