/*
 * Drives a session's login form, database chooser and password dialog against a running test
 * server, and checks which database is chosen, which password takes effect and how the connection
 * reaches the server. SetUp writes the server's password into the installation's settings as the
 * standard administrator password and creates a fresh database on the server. TearDown drops that
 * database again, so each test starts from one new server database. logInAndChoose fills the login
 * form, then binds a scripted chooser ahead of the form's chooseServerDatabase call, which returns
 * the choice.
 */
#include "support/CurrentDirectoryGuard.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include "app/DatabaseName.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QSettings>

namespace {

// Logging in to the test server (testsupport::TestServer).
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto server = testsupport::TestServer::find();
        // A failed assertion here ends SetUp before shell is made, and TearDown relies on that to
        // skip the drop.
        ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
        password = server->password;
        serverProgramFolder = server->programFolder;

        // The installation's standard administrator password is the server's.
        QSettings settings(QDir(serverProgramFolder).filePath("Brevalo.ini"), QSettings::IniFormat);
        // The first test's empty password field relies on this value being the one the login falls
        // back to.
        settings.setValue("Server/AdminDefaultPassword", password);
        settings.sync();

        shell = std::make_unique<testsupport::TestSession>(serverProgramFolder);
        // The cwd member was built before this body ran and puts the old directory back when the
        // fixture is destroyed.
        QDir::setCurrent(serverProgramFolder);
        // The name as the server reaches the database; every test compares the chooser's result
        // with it.
        database = app::serverDatabaseName("127.0.0.1", serverProgramFolder, "Muster AG.fdb");
        platform::db::Connection creator;
        // The session attaches later on its own connection, so the creating connection is detached
        // at once.
        creator.create(administrator(password));
        creator.detach();
    }

    void TearDown() override
    {
        // Without a session, SetUp stopped at the server check and nothing was created.
        if (!shell)
            return;
        // The session's attachment is closed first, so the session holds no connection to the
        // database being dropped.
        shell->session->UniDBConnection1().detach();
        platform::db::Connection dropper;
        // This uses the fixture's password, so a test that changes the administrator password must
        // set it back before it ends.
        dropper.attach(administrator(password));
        dropper.dropDatabase();
    }

    // Only database and password are set; every other field keeps the default of ConnectionParams.
    platform::db::ConnectionParams administrator(const QString& withPassword) const
    {
        platform::db::ConnectionParams params;
        params.database = database;
        params.password = withPassword;
        return params;
    }

    // Logs in as the user would, with the server fields, and chooses the database.
    QString logInAndChoose(const QString& typedPassword)
    {
        app::TDBLogin& login = shell->session->DBLogin();
        login.FormShow();
        login.ePassword = typedPassword;
        login.cMultiUser = true;
        login.eIPServer = "127.0.0.1";
        login.eLocalServerPath = serverProgramFolder;
        login.bLoginClick();
        shell->session->dialogs().bind(shell->session->MultiUser(), [](app::TMultiUser& chooser) {
            chooser.FormShow();
            // indexOf gives -1 when the name is missing, so ItemIndex then selects nothing.
            chooser.ItemIndex = static_cast<int>(chooser.lbServerDatabases.indexOf("Muster AG.fdb"));
            chooser.bSelectServerDBClick();
            chooser.FormClose();
        });
        // An empty string stands for no database chosen.
        return shell->form().chooseServerDatabase().value_or(QString());
    }

    static QString remoteProtocol(platform::db::Connection& connection)
    {
        // Reads the remote protocol of this very attachment and trims it, since the column may be
        // padded with blanks; with no row the result is empty.
        platform::db::Statement protocol(connection, "select mon$remote_protocol from mon$attachments "
                                                     "where mon$attachment_id = current_connection");
        protocol.execute();
        const QString result = protocol.next() ? protocol.getString(0).trimmed() : QString();
        protocol.close();
        return result;
    }

    testsupport::CurrentDirectoryGuard cwd;
    QString password;
    QString serverProgramFolder;
    QString database;
    std::unique_ptr<testsupport::TestSession> shell;
};

}  // namespace

TEST_F(ServerLoginTest, AMultiUserLoginOpensTheChosenDatabaseOnTheServer)
{
    const QString chosen = logInAndChoose(QString());
    EXPECT_EQ(chosen, database);
    EXPECT_EQ(shell->form().ActPassword, password) << "an empty field takes the installation's standard password";

    platform::db::Connection& connection = shell->session->UniDBConnection1();
    connection.attach(shell->form().connectionParams(chosen));
    // Logging in with the server fields makes the session reach the database over TCP, not as a
    // local file.
    EXPECT_EQ(remoteProtocol(connection), "TCPv4");
    connection.detach();

    // The wrong password becomes the form's ActPassword, so the connection parameters it hands out
    // are refused.
    logInAndChoose("falsch");
    EXPECT_THROW(connection.attach(shell->form().connectionParams(chosen)), platform::db::DbError);
}

TEST_F(ServerLoginTest, ChangingTheAdministratorPasswordTakesEffectAtOnce)
{
    const QString chosen = logInAndChoose(password);
    platform::db::Connection& connection = shell->session->UniDBConnection1();
    connection.attach(shell->form().connectionParams(chosen));

    // Each call binds the dialog's script, then clears the prompts, so the messages checked
    // afterwards are only those of this change.
    const auto changeTo = [&](const QString& newPassword) {
        shell->session->dialogs().bind(shell->session->ChangePassword(), [newPassword](app::TChangePassword& dialog) {
            dialog.FormShow();
            dialog.ePass1 = newPassword;
            dialog.ePass2 = newPassword;
            dialog.bOkClick();
        });
        shell->prompts.clearMessages();
        shell->form().click(app::MenuEntry::mPasswort);
    };

    // A quote in the password is part of it, not of the statement.
    const QString changed = QStringLiteral("neu'; drop database; --");
    changeTo(changed);
    EXPECT_EQ(shell->prompts.messages(), QStringList{"Passwort wurde erfolgreich geändert!"});
    EXPECT_EQ(shell->form().ActPassword, changed);

    platform::db::Connection other;
    // The old password is refused on a new connection, so the change reached the server without a
    // restart.
    EXPECT_THROW(other.attach(administrator(password)), platform::db::DbError);
    other.attach(shell->form().connectionParams(chosen));
    other.detach();

    // Setting the password back lets TearDown attach with the fixture's password and drop the
    // database.
    changeTo(password);
    EXPECT_EQ(shell->prompts.messages(), QStringList{"Passwort wurde erfolgreich geändert!"});
    other.attach(administrator(password));
    other.detach();
}

// The chooser lists what the server holds in its folder "DB", not the files of this program's own
// folder; a chosen one is named as the server reaches it.
TEST_F(ServerLoginTest, TheChooserListsTheServersDatabasesNotThoseOfTheProgramFolder)
{
    // A program folder of the test's own whose DB folder holds a file that the server does not
    // have.
    QTemporaryDir ownProgramFolder;
    ASSERT_TRUE(QDir(ownProgramFolder.path()).mkpath(QStringLiteral("DB")));
    QFile ownFile(QDir(ownProgramFolder.path()).filePath(QStringLiteral("DB/Nur lokal.fdb")));
    ASSERT_TRUE(ownFile.open(QIODevice::WriteOnly));
    ownFile.close();
    // The new session replaces the one from SetUp; its program folder is no longer the server's.
    shell = std::make_unique<testsupport::TestSession>(ownProgramFolder.path());

    EXPECT_EQ(logInAndChoose(password), database);
    // A second, checking script is bound for the next chooser, which the form shows again at the
    // last line.
    shell->session->dialogs().bind(shell->session->MultiUser(), [](app::TMultiUser& chooser) {
        chooser.FormShow();
        EXPECT_TRUE(chooser.lbServerDatabases.contains(QStringLiteral("Muster AG.fdb")));
        EXPECT_FALSE(chooser.lbServerDatabases.contains(QStringLiteral("Nur lokal.fdb")));
        chooser.ItemIndex = static_cast<int>(chooser.lbServerDatabases.indexOf(QStringLiteral("Muster AG.fdb")));
        chooser.bSelectServerDBClick();
        chooser.FormClose();
    });
    EXPECT_EQ(shell->form().chooseServerDatabase(), database);
}

