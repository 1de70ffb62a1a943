/*
 * Tests the login logic (TDBLogin) and its dialog, the database names built from a login, the
 * chooser of server databases, the password change dialog and the form's start. The fixture makes
 * a temporary program folder the current directory, so the login's properties file, named by the
 * relative PropertiesStoreName, is written and read there. It also writes Brevalo.ini with an
 * administrator default password. newStart replaces the session to show what a new program start
 * keeps.
 */
#include "support/CurrentDirectoryGuard.h"
#include "support/TestSession.h"

#include "app/DatabaseName.h"
#include "app/ui/LoginDialog.h"
#include "app/ui/MainWindow.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using app::TDBLogin;

namespace {

// A program folder of its own (with the installation's settings) as the current directory,
// so that the login's screen-state file stays in the test.
class LoginTest : public ::testing::Test {
protected:
    LoginTest()
    {
        QSettings settings(QDir(programFolder.path()).filePath("Brevalo.ini"), QSettings::IniFormat);
        // This value is the administrator's password for a multi-user login with empty fields, as
        // EmptyFieldsTakeTheStandardAdministrator expects.
        settings.setValue("Server/AdminDefaultPassword", "aus-den-einstellungen");
        settings.sync();
        QDir::setCurrent(programFolder.path());
    }

    testsupport::TestSession& newStart()
    {
        shell = std::make_unique<testsupport::TestSession>(programFolder.path());
        return *shell;
    }

    TDBLogin& login() { return shell->session->DBLogin(); }

    // FormShow comes first because it empties the fields and resets the state. The multi-user
    // handler runs after the checkbox is set, so the server fields follow it before bLoginClick
    // checks them.
    void logIn(const QString& user, const QString& password, bool multiUser = false, const QString& ip = {},
               const QString& path = {})
    {
        login().FormShow();
        login().eUserName = user;
        login().ePassword = password;
        login().cMultiUser = multiUser;
        login().cMultiUserPropertiesEditValueChanged();
        login().eIPServer = ip;
        login().eLocalServerPath = path;
        login().bLoginClick();
    }

    // Members are destroyed in reverse order, so the guard restores the working directory only
    // after the session and the folder are gone. The folder exists before the first session is
    // given its path.
    testsupport::CurrentDirectoryGuard cwd;
    QTemporaryDir programFolder;
    std::unique_ptr<testsupport::TestSession> shell = std::make_unique<testsupport::TestSession>(programFolder.path());
};

}  // namespace

TEST_F(LoginTest, EmptyFieldsTakeTheStandardAdministrator)
{
    // Single user with empty fields gives SYSDBA with an empty password. Multi-user gives SYSDBA
    // with the password from Brevalo.ini. Typed values are taken as typed.
    logIn("", "");
    EXPECT_FALSE(login().ExitApplication);
    EXPECT_FALSE(login().MultiUser);
    EXPECT_EQ(shell->form().ActUserName, "SYSDBA");
    EXPECT_EQ(shell->form().ActPassword, "") << "the embedded engine checks no password";

    logIn("", "", true, "10.0.0.7", "/srv/brevalo");
    EXPECT_EQ(shell->form().ActUserName, "SYSDBA");
    EXPECT_EQ(shell->form().ActPassword, "aus-den-einstellungen");

    logIn("buchhalter", "geheim", true, "10.0.0.7", "/srv/brevalo");
    EXPECT_EQ(shell->form().ActUserName, "buchhalter");
    EXPECT_EQ(shell->form().ActPassword, "geheim");
}

TEST_F(LoginTest, AUserNameLeftEmptyInTheDialogLogsInAsItsPlaceholderShows)
{
    // Nothing typed, or only blanks, gives the placeholder SYSDBA as the user. A typed name is
    // trimmed of surrounding blanks.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        app::LoginDialog dialog(login());
        auto* user = dialog.findChild<QLineEdit*>("eUserName");
        ASSERT_NE(user, nullptr);
        QTest::keyClicks(user, typed);
        dialog.findChild<QPushButton*>("bLogin")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(shell->form().ActUserName, user->placeholderText());
        EXPECT_EQ(shell->form().ActUserName, "SYSDBA");
    }
    // A name typed with blanks around it is the name.
    logIn(" buchhalter ", "geheim");
    EXPECT_EQ(shell->form().ActUserName, "buchhalter");
}

TEST_F(LoginTest, ShowingTheDialogStartsOverWithoutRevealingAPassword)
{
    logIn("buchhalter", "geheim", true, "10.0.0.7", "/srv/brevalo");
    // Showing the dialog again after a successful login sets ExitApplication back, so leaving it
    // ends the program. It also clears the fields and the form's current user and password.
    login().FormShow();
    EXPECT_TRUE(login().ExitApplication);
    EXPECT_FALSE(login().cMultiUser);
    EXPECT_FALSE(login().ServerFieldsVisible);
    EXPECT_EQ(login().eUserName, "");
    EXPECT_EQ(login().ePassword, "");
    EXPECT_EQ(login().eUserNameHint, "SYSDBA");
    EXPECT_EQ(shell->form().ActUserName, "");
    EXPECT_EQ(shell->form().ActPassword, "");
}

TEST_F(LoginTest, MultiUserNeedsTheServerAddressAndPath)
{
    // Missing either server address or path keeps ExitApplication set, puts focus on eIPServer and
    // shows the message. Nothing is written to the properties file.
    for (const auto& [ip, path] : {std::pair{"", "/srv/brevalo"}, std::pair{"10.0.0.7", ""}}) {
        logIn("", "", true, ip, path);
        EXPECT_TRUE(login().ExitApplication);
        EXPECT_EQ(login().ActiveControl, TDBLogin::Control::eIPServer);
        EXPECT_EQ(shell->prompts.lastMessage(), "Bei MultiUser bitte IP-Server und Pfad eingeben!");
    }
    EXPECT_FALSE(QFile::exists(TDBLogin::PropertiesStoreName));
}

TEST_F(LoginTest, TheServerPathEndsWithItsSeparatorAndIsStoredAsTyped)
{
    const struct {
        const char* typed;
        const char* used;
    } cases[] = {
        {"C:\\Brevalo", "C:\\Brevalo\\"},
        {"C:\\Brevalo\\", "C:\\Brevalo\\"},
        {"\\\\server\\brevalo", "\\\\server\\brevalo\\"},
        {"/srv/brevalo", "/srv/brevalo/"},
        {"/srv/brevalo/", "/srv/brevalo/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        logIn("", "", true, "10.0.0.7", c.typed);
        EXPECT_EQ(login().LocalServerPath, c.used);
        EXPECT_EQ(QSettings(TDBLogin::PropertiesStoreName, QSettings::IniFormat).value("DBLogin/eLocalServerPath").toString(),
                  c.typed);
    }
}

TEST_F(LoginTest, TheServerFieldsAreKeptFromStartToStartAndOnlyInMultiUserMode)
{
    logIn("", "", true, "10.0.0.7", "/srv/brevalo");
    // A new start shows the address and path of the multi-user login. The later single-user login
    // with other values does not replace them.
    newStart();
    login().FormShow();
    EXPECT_EQ(login().eIPServer, "10.0.0.7");
    EXPECT_EQ(login().eLocalServerPath, "/srv/brevalo");

    logIn("", "", false, "192.168.9.9", "/anderswo");
    newStart();
    login().FormShow();
    EXPECT_EQ(login().eIPServer, "10.0.0.7");
    EXPECT_EQ(login().eLocalServerPath, "/srv/brevalo");
}

TEST_F(LoginTest, ASingleUserLoginConnectsThroughTheEmbeddedEngineWithAnyPassword)
{
    testsupport::TempDatabase database;
    // The setup connection is detached so the login's embedded connection can attach the file. The
    // password irgendwas is accepted.
    database.connection().detach();
    logIn("SYSDBA", "irgendwas");

    platform::db::Connection connection;
    connection.attach(shell->form().connectionParams(database.path()));
    platform::db::Statement user(connection, "select current_user from rdb$database");
    user.execute();
    ASSERT_TRUE(user.next());
    EXPECT_EQ(user.getString(0).trimmed(), "SYSDBA");
    user.close();
    connection.detach();
}

TEST(DatabaseName, HasTheFormOfItsMode)
{
    // A server name is the address, /3050:, the server path with its separator, DB, a separator
    // and the file name. A path without a trailing separator gets one (third case). A local name
    // joins the program folder, DB and the file.
    EXPECT_EQ(app::serverDatabaseName("192.168.1.5", "C:\\Brevalo\\", "Muster AG.fdb"),
              "192.168.1.5/3050:C:\\Brevalo\\DB\\Muster AG.fdb");
    EXPECT_EQ(app::serverDatabaseName("127.0.0.1", "/srv/brevalo/", "Muster.fdb"), "127.0.0.1/3050:/srv/brevalo/DB/Muster.fdb");
    EXPECT_EQ(app::serverDatabaseName("127.0.0.1", "/srv/brevalo", "Muster.fdb"), "127.0.0.1/3050:/srv/brevalo/DB/Muster.fdb");
    EXPECT_EQ(app::localDatabaseName(platform::ProgramFolder("/opt/brevalo"), "Muster.fdb"), "/opt/brevalo/DB/Muster.fdb");
}

TEST_F(LoginTest, TheChooserListsTheDatabaseFilesOfTheFolderDB)
{
    QDir folder(programFolder.path());
    folder.mkpath("DB/Archiv");
    folder.mkpath("DB/Ordner.fdb");
    for (const char* file : {"DB/Muster.fdb", "DB/ALT.FDB", "DB/Notizen.txt", "DB/Archiv/2013.fdb"}) {
        QFile f(folder.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    app::TForm1& form = shell->form();
    app::TMultiUser& chooser = shell->session->MultiUser();

    // The pattern matches regardless of case (ALT.FDB). Directories named like a database and
    // other extensions are skipped, and only bare file names are listed. With recursion on,
    // Archiv/2013.fdb is added as 2013.fdb.
    form.FindAllServerDatabases(folder.filePath("DB"), "*.fdb", false);
    EXPECT_EQ(chooser.lbServerDatabases, (QStringList{"ALT.FDB", "Muster.fdb"}));
    // FormClose empties the list between runs, as the empty list after chooseServerDatabase also
    // shows.
    chooser.FormClose();
    form.FindAllServerDatabases(folder.filePath("DB"), "*.fdb", true);
    EXPECT_EQ(chooser.lbServerDatabases, (QStringList{"2013.fdb", "ALT.FDB", "Muster.fdb"}));
    chooser.FormClose();

    logIn("", "", true, "10.0.0.7", "/srv/brevalo");
    shell->session->dialogs().bind(chooser, [](app::TMultiUser& dialog) {
        dialog.FormShow();
        dialog.bSelectServerDBClick();   // nothing selected yet
        // The first click, with nothing selected, shows the message. Index 1 then picks
        // Muster.fdb, which the result names under the logged-in address and path.
        dialog.ItemIndex = 1;
        dialog.bSelectServerDBClick();
        dialog.FormClose();
    });
    EXPECT_EQ(form.chooseServerDatabase(), "10.0.0.7/3050:/srv/brevalo/DB/Muster.fdb");
    EXPECT_EQ(shell->prompts.lastMessage(), "Bitte selektieren Sie eine DB!");
    EXPECT_TRUE(chooser.lbServerDatabases.isEmpty());

    shell->session->dialogs().bind(chooser, [](app::TMultiUser& dialog) {
        dialog.FormShow();
        dialog.FormClose();
    });
    EXPECT_EQ(form.chooseServerDatabase(), std::nullopt);
}

// "SYSDBA Passwort ändern" is the administrator's: another user finds it greyed and cannot open it.
TEST_F(LoginTest, OnlyTheAdministratorMayChangeHisPassword)
{
    app::MainWindow window(*shell->session);
    int shown = 0;
    shell->session->dialogs().bind(shell->session->ChangePassword(), [&shown](app::TChangePassword&) { ++shown; });
    // An empty name logs in as SYSDBA and so counts as the administrator, and so does sysdba in
    // lower case. refresh makes the action's enabled state follow canUse after each login.
    for (const auto& [user, offered] : {std::pair{"", true}, std::pair{"sysdba", true}, std::pair{"buchhalter", false}}) {
        SCOPED_TRACE(user);
        logIn(user, "geheim");
        window.refresh();
        EXPECT_EQ(shell->form().canUse(app::MenuEntry::mPasswort), offered);
        EXPECT_EQ(window.action(app::MenuEntry::mPasswort)->isEnabled(), offered);
    }
    shell->form().click(app::MenuEntry::mPasswort);
    EXPECT_EQ(shown, 0);
}

TEST(ChangePasswordDialog, ConfirmsOnlyTwoEqualEntriesOfThreeCharactersOrMore)
{
    const struct {
        const char* first;
        const char* second;
        bool confirmed;
        const char* message;
        bool emptied;
    } cases[] = {
        {"", "abc", false, "Bitte erfassen Sie alle Felder!", false},
        {"abc", "", false, "Bitte erfassen Sie alle Felder!", false},
        {"ab", "ab", false, "", false},
        {"abcd", "abce", false, "Passwort1 und Passwort2 stimmen nicht überein", true},
        {"abc", "abc", true, "", false},
    };
    // An empty field shows the message and keeps both entries. Fewer than three characters are
    // refused without a message. Two different entries are refused and both are emptied. Only abc
    // twice confirms, leaving ExitDlg false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        platform::ScriptedPrompts prompts;
        app::TChangePassword dialog(prompts);
        dialog.FormShow();
        dialog.ePass1 = c.first;
        dialog.ePass2 = c.second;
        dialog.bOkClick();
        EXPECT_EQ(!dialog.ExitDlg, c.confirmed);
        EXPECT_EQ(prompts.lastMessage(), c.message);
        EXPECT_EQ(dialog.ePass1.isEmpty() && dialog.ePass2.isEmpty(), c.emptied);
    }
}

TEST_F(LoginTest, LeavingTheLoginEndsTheProgramWithoutOpening)
{
    app::TForm1& form = shell->form();
    int openings = 0;
    int closes = 0;
    form.setCommand(app::Command::SpeedButton_Open_Click, [&] { ++openings; });
    form.CloseWindow = [&] { ++closes; };
    form.FormCreate();

    // The bound dialog is only shown, never confirmed, so ExitApplication stays set: FormShow
    // reports false, closes the window once and opens nothing.
    shell->session->dialogs().bind(login(), [](TDBLogin& dialog) { dialog.FormShow(); });
    EXPECT_FALSE(form.FormShow());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(openings, 0);

    // The localisation file is written before the second start, which is expected to read the key
    // 1031/HeaderMenu.Footer into the grid's localizer.
    QSettings localisation(QDir(programFolder.path()).filePath("devex_language_german.ini"), QSettings::IniFormat);
    localisation.setValue("1031/HeaderMenu.Footer", "Fusszeile anzeigen");
    localisation.sync();
    shell->session->dialogs().bind(login(), [](TDBLogin& dialog) {
        dialog.FormShow();
        dialog.bLoginClick();
    });
    EXPECT_TRUE(form.FormShow());
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(form.cxLocalizer1.text(platform::grid::GridText::Footer), "Fusszeile anzeigen");
    EXPECT_EQ(form.StatusText, "   Hilfe=F1   Buchhaltung öffnen=Strg+O");
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::Logo);
}
