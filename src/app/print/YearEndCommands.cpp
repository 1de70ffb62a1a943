/*
 * Connects the closing year-end workflow to the main window. yearEndShell fills a YearEndShell
 * with callbacks that reach the session's form, login, program folder and prompts.
 * installYearEndCommands binds three menu commands to the session's YearEnd object. Every callback
 * captures the session or creation shell by reference, so both must outlive the returned shell.
 */
#include "app/print/YearEndCommands.h"

#include "app/Session.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/CopyFile.h"
#include "app/create/Form1CreationShell.h"
#include "app/create/NewBookkeepingName.h"
#include "closing/YearEnd.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace app {

using books::Command;

closing::YearEndShell yearEndShell(Session& session, Form1CreationShell& creationShell)
{
    closing::YearEndShell shell;
    shell.showStartPage = [&session] { session.Form1().ActivePage = TForm1::Page::Logo; };
    shell.databaseFolder = [&session] { return session.DBLogin().databaseFolder(); };
    shell.multiUser = [&session] { return session.DBLogin().MultiUser; };
    shell.databaseName = [&creationShell](const QString& localPath, const QString& fileName) {
        return creationShell.newDatabaseName(localPath, fileName);
    };
    // Returns nullopt when the name may be used, otherwise the refusal text. A name that is not a
    // plain file name is refused first. A name whose .fdb file already exists in the folder is
    // refused second.
    shell.nameRefusal = [](const QString& name, const QString& folder) -> std::optional<QString> {
        if (!isPlainFileName(name))
            return BookkeepingCreation::invalidNameMessage(name);
        if (QFileInfo::exists(QDir(folder).filePath(name + QStringLiteral(".fdb"))))
            return BookkeepingCreation::existingNameMessage(name);
        return std::nullopt;
    };
    // Copies the template from the program folder. On failure the user sees an error naming both
    // paths, and the callback returns false.
    shell.copyTemplate = [&session](const QString& destination) {
        const QString source = session.programFolder().filePath(BookkeepingCreation::TemplateFile);
        if (CopyFile(source, destination, ExistingDestination::Keep))
            return true;
        session.prompts().message(BookkeepingCreation::copyFailedMessage(source, destination),
                                  platform::MessageKind::Error);
        return false;
    };
    shell.switchTo = [&session](const QString& database) {
        BookkeepingLifecycle& lifecycle = session.Form1().Lifecycle();
        // The new database is opened only if closing the current one succeeded; && stops after a
        // refused close.
        return lifecycle.sbCloseClick() && lifecycle.openDatabase(database);
    };
    shell.chooseClosedDatabase = [&session]() -> std::optional<QString> {
        // In multi-user mode the closed period's database is picked on the server. Otherwise a
        // file dialog opens in the program's DB folder.
        if (session.DBLogin().MultiUser)
            return session.Form1().chooseServerDatabase();
        return session.prompts().openFile(closing::YearEnd::ChooseCaption,
                                          session.programFolder().filePath(QStringLiteral("DB")),
                                          closing::YearEnd::FileFilter);
    };
    shell.showBalanceSheet = [&session] { session.Form1().run(Command::sbBilanzClick); };
    return shell;
}

void installYearEndCommands(Session& session)
{
    TForm1& form = session.Form1();
    closing::YearEnd& yearEnd = session.YearEnd();
    // Each command captures the YearEnd by reference, so the session's YearEnd must outlive the
    // form's commands.
    form.setCommand(Command::NeueBuchungsperiode1Click, [&yearEnd] { yearEnd.NeueBuchungsperiode1Click(); });
    form.setCommand(Command::mVergleichswerteClick, [&yearEnd] { yearEnd.mVergleichswerteClick(); });
    form.setCommand(Command::Vorjahressaldibernehmen1Click, [&yearEnd] { yearEnd.Vorjahressaldibernehmen1Click(); });
}

}  // namespace app
