// A bookkeeping on the test server (testsupport::TestServer) as its users meet it: a database user
// without rights to it, and a connection that the server ends, are told so in German; two users
// opening a bookkeeping of an older version at once both open it, upgraded once.

#include "support/BookkeepingFile.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include "app/ui/MainWindow.h"
#include "platform/db/Statement.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

namespace {

class ServerBookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testsupport::TestServer::find();
        ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
        const QString path = folder.filePath(QStringLiteral("Server.fdb"));
        testsupport::writeBookkeepingFile(path, testsupport::SettingsRow());
        copy = std::make_unique<testsupport::ServerDatabaseCopy>(*server, path);
        ASSERT_TRUE(copy->copied());
        administrator.attach(copy->params());
        shell.form().FormCreate();
    }

    void TearDown() override
    {
        shell.session->UniDBConnection1().detach();
        administrator.detach();
    }

    // The administrator ends the bookkeeping's attachment, as a server that stops does.
    void endOwnAttachment()
    {
        platform::db::Statement own(shell.session->UniDBConnection1(),
                                    QStringLiteral("select current_connection from rdb$database"));
        own.execute();
        ASSERT_TRUE(own.next());
        const std::int64_t attachment = own.getInt(0);
        own.close();
        platform::db::Statement end(administrator,
                                    QStringLiteral("delete from mon$attachments where mon$attachment_id = :ID"));
        end.setInt(QStringLiteral("ID"), attachment);
        end.execute();
    }

    bool openAs(const QString& user, const QString& password)
    {
        shell.form().ActUserName = user;
        shell.form().ActPassword = password;
        return shell.form().Lifecycle().openDatabase(copy->params().database);
    }

    QTemporaryDir folder;
    std::optional<testsupport::TestServer> server;
    std::unique_ptr<testsupport::ServerDatabaseCopy> copy;
    platform::db::Connection administrator;
    testsupport::TestSession shell;
};

TEST_F(ServerBookkeepingTest, AUserWithoutRightsToTheBookkeepingIsToldSo)
{
    const testsupport::ServerUser guest(administrator, QStringLiteral("Gast-2026"));
    EXPECT_FALSE(openAs(guest.name(), guest.password()));
    ASSERT_EQ(shell.prompts.messages().size(), 1);
    EXPECT_EQ(shell.prompts.messages().front(),
              "Fehler bei DB-Zugriff!\nIhr Datenbank-Benutzer hat nicht die Rechte, die das Programm an dieser "
              "Buchhaltung braucht. Melden Sie sich als Administrator (SYSDBA) an, oder lassen Sie sich vom "
              "Administrator die Rechte geben.");
    EXPECT_FALSE(shell.state().BH_Opened);
    EXPECT_EQ(shell.form().Caption, app::TForm1::DesignedCaption);
}

// Both users find the newer columns and table missing and add them; whoever comes second finds them
// added, the table's rows written once and the rights of a user granted before given on it.
TEST_F(ServerBookkeepingTest, TwoUsersOpeningAnOlderBookkeepingAtOnceBothOpenIt)
{
    constexpr int kUsers = 2;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QString path = folder.filePath(QStringLiteral("Aelter %1.fdb").arg(round));
        testsupport::writeOlderCashBasisBookkeeping(path);
        {
            platform::db::Connection granting;
            granting.attach(testsupport::embeddedParams(path));
            testsupport::grantOnEveryTable(granting, QStringLiteral("all"), QStringLiteral("ANNA"), true);
        }
        testsupport::ServerDatabaseCopy older(*server, path);
        ASSERT_TRUE(older.copied());

        std::barrier start(kUsers);
        bool opened[kUsers] = {};
        QStringList messages[kUsers];
        std::vector<std::thread> users;
        for (int user = 0; user < kUsers; ++user)
            users.emplace_back([&, user] {
                testsupport::TestSession session;
                session.form().FormCreate();
                session.form().ActUserName = QStringLiteral("SYSDBA");
                session.form().ActPassword = server->password;
                start.arrive_and_wait();
                opened[user] = session.form().Lifecycle().openDatabase(older.params().database);
                messages[user] = session.prompts.messages();
                // Left as the program leaves it, or the other user's opening would find it left open.
                session.form().Lifecycle().leaveSession();
                session.session->UniDBConnection1().detach();
            });
        for (std::thread& user : users)
            user.join();
        for (int user = 0; user < kUsers; ++user)
            EXPECT_TRUE(opened[user]) << "user " << user << ": " << messages[user].join('\n').toStdString();

        platform::db::Connection check;
        check.attach(older.params());
        EXPECT_EQ(testsupport::scalar(check, QStringLiteral(
                      "select count(*) from RDB$RELATION_FIELDS where "
                      "(RDB$RELATION_NAME = 'CBUCHUNG' and RDB$FIELD_NAME = 'BENUTZER') or "
                      "(RDB$RELATION_NAME = 'RECHNUNGPOSITIONEN' and RDB$FIELD_NAME in ('MWST_PROZENT', 'MWSTBETRAG')) or "
                      "(RDB$RELATION_NAME in ('DEBITOREN_OP', 'DOP_POSITIONEN') and RDB$FIELD_NAME = 'GEMAHNTESTUFE')")),
                  5);
        EXPECT_EQ(testsupport::parkedRows(check), testsupport::olderCashBasisHeldRows());
        EXPECT_EQ(testsupport::rightsOn(check, QStringLiteral("DOP_ISTV"), QStringLiteral("ANNA")), QStringLiteral("DIRSU"));
        check.detach();
    }
}

// After the server ends the connection, the bookkeeper is asked once what to do; nothing is written
// over the lost connection, and no English engine text is shown.
TEST_F(ServerBookkeepingTest, AfterTheServerEndsTheConnectionTheUserReconnectsOrTheProgramEnds)
{
    bool windowClosed = false;
    shell.form().CloseWindow = [&] { windowClosed = true; };
    ASSERT_TRUE(openAs(QStringLiteral("SYSDBA"), server->password));

    // Reconnect: the bookkeeping opens again over a new connection.
    endOwnAttachment();
    shell.prompts.clearMessages();
    shell.prompts.expectQuestion(true, app::TForm1::LostConnectionQuestion);
    EXPECT_TRUE(shell.form().connectionLost());
    EXPECT_TRUE(shell.state().BH_Opened);
    EXPECT_TRUE(shell.session->UniDBConnection1().ping());
    EXPECT_FALSE(shell.form().connectionLost()) << "asked only while it is gone";

    // Closing over a lost connection: the German text alone, and the bookkeeping is closed.
    endOwnAttachment();
    shell.form().click(app::MenuEntry::Speichern1);
    EXPECT_EQ(shell.prompts.messages(),
              QStringList{"Die Verbindung zum Datenbank-Server ist unterbrochen. Schliessen Sie die Buchhaltung und "
                          "öffnen Sie sie erneut, sobald der Server wieder erreichbar ist."});
    EXPECT_FALSE(shell.state().BH_Opened);
    EXPECT_FALSE(shell.session->UniDBConnection1().isConnected());

    // End the program: nothing more is said or written.
    ASSERT_TRUE(openAs(QStringLiteral("SYSDBA"), server->password));
    endOwnAttachment();
    shell.prompts.clearMessages();
    shell.prompts.expectQuestion(false, app::TForm1::LostConnectionQuestion);
    EXPECT_TRUE(shell.form().connectionLost());
    EXPECT_TRUE(windowClosed);
    EXPECT_FALSE(shell.state().BH_Opened);
    EXPECT_FALSE(shell.session->UniDBConnection1().isConnected());
    EXPECT_TRUE(shell.prompts.messages().isEmpty()) << shell.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(shell.prompts.unexpected().isEmpty()) << shell.prompts.unexpected().join('\n').toStdString();
}

// "Ja" while the server still refuses: the refusal in German alone, and no bookkeeping named in the
// title any more.
TEST_F(ServerBookkeepingTest, AReconnectionTheServerRefusesIsToldInGermanAndLeavesNoBookkeeping)
{
    app::MainWindow window(*shell.session);
    window.show();
    ASSERT_TRUE(openAs(QStringLiteral("SYSDBA"), server->password));
    window.refresh();
    ASSERT_TRUE(window.windowTitle().endsWith(copy->params().database)) << window.windowTitle().toStdString();
    endOwnAttachment();
    shell.form().ActPassword = QStringLiteral("nicht-mehr-gueltig");
    shell.prompts.clearMessages();
    shell.prompts.expectQuestion(true, app::TForm1::LostConnectionQuestion);
    EXPECT_TRUE(shell.form().connectionLost());
    EXPECT_EQ(shell.prompts.messages(), QStringList{"Benutzername oder Passwort ist falsch."});
    EXPECT_FALSE(shell.state().BH_Opened);
    EXPECT_EQ(window.windowTitle(), app::TForm1::DesignedCaption);
}

// Windows ask before they read again: over a lost connection the first window that comes to the
// front asks, once, and no page shows a message of its failed read.
TEST_F(ServerBookkeepingTest, AWindowThatComesToTheFrontOverALostConnectionAsksOnce)
{
    app::MainWindow window(*shell.session);
    window.show();
    ASSERT_TRUE(openAs(QStringLiteral("SYSDBA"), server->password));
    shell.form().run(books::Command::sbBuchungClick);
    window.refresh();
    endOwnAttachment();

    shell.prompts.clearMessages();
    shell.prompts.expectQuestion(false, app::TForm1::LostConnectionQuestion);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); })) << "the program ends";
    window.activateWindow();
    QTest::qWait(50);
    EXPECT_TRUE(shell.prompts.unexpected().isEmpty()) << shell.prompts.unexpected().join('\n').toStdString();
    EXPECT_TRUE(shell.prompts.messages().isEmpty()) << shell.prompts.messages().join('\n').toStdString();
    EXPECT_FALSE(shell.session->UniDBConnection1().isConnected());
}

}  // namespace
