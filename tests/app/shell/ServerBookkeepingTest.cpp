// A bookkeeping on the test server (testsupport::TestServer) as its users meet it: a database user
// without rights to it, and a connection that the server ends, are told so in German.

#include "support/BookkeepingFile.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include "platform/db/Statement.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char kGuest[] = "BREVALO_GAST";
constexpr char kGuestPassword[] = "Gast-2026";

bool anyContains(const QStringList& messages, const QString& text)
{
    for (const QString& message : messages)
        if (message.contains(text))
            return true;
    return false;
}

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
        if (guestCreated)
            administrator.execute(QStringLiteral("drop user %1").arg(QLatin1String(kGuest)));
        administrator.detach();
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
    bool guestCreated = false;
};

TEST_F(ServerBookkeepingTest, AUserWithoutRightsToTheBookkeepingIsToldSo)
{
    administrator.execute(QStringLiteral("create or alter user %1 password '%2'")
                              .arg(QLatin1String(kGuest), QLatin1String(kGuestPassword)));
    guestCreated = true;

    EXPECT_FALSE(openAs(QLatin1String(kGuest), QLatin1String(kGuestPassword)));
    EXPECT_TRUE(anyContains(shell.prompts.messages(), QStringLiteral("Ihr Datenbank-Benutzer darf diese Buchhaltung nicht lesen")))
        << shell.prompts.messages().join('\n').toStdString();
    EXPECT_FALSE(shell.state().BH_Opened);
}

TEST_F(ServerBookkeepingTest, AConnectionTheServerEndsIsToldInGerman)
{
    ASSERT_TRUE(openAs(QStringLiteral("SYSDBA"), server->password));
    platform::db::Statement own(shell.session->UniDBConnection1(),
                                QStringLiteral("select current_connection from rdb$database"));
    own.execute();
    ASSERT_TRUE(own.next());
    const std::int64_t attachment = own.getInt(0);
    own.close();
    platform::db::Statement end(administrator, QStringLiteral("delete from mon$attachments where mon$attachment_id = :ID"));
    end.setInt(QStringLiteral("ID"), attachment);
    end.execute();

    // Closing writes the balances back: the first thing the bookkeeper does that needs the server.
    shell.prompts.clearMessages();
    shell.form().click(app::MenuEntry::Speichern1);
    EXPECT_TRUE(anyContains(shell.prompts.messages(), QStringLiteral("Die Verbindung zum Datenbank-Server ist unterbrochen")))
        << shell.prompts.messages().join('\n').toStdString();
}

}  // namespace
