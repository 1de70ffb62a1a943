// Users posting on the same accounts at the same moment through the Firebird server that
// scripts/firebird-server.sh runs on 127.0.0.1:3050, each with a connection of its own.

#include "ConcurrentPosting.h"

#include "support/TestServer.h"

#include "app/DatabaseName.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace postingtest {
namespace {

// The posting bookkeeping copied into the server's database folder and reached through the server.
class ConcurrentServerTest : public testing::Test, public testsupport::PostingBookkeeping {
protected:
    void SetUp() override
    {
        const auto found = testsupport::TestServer::find();
        ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
        const QString folder = found->programFolder;
        const QString file = QStringLiteral("Posting %1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
        serverFile = QDir(folder).filePath(QStringLiteral("DB/") + file);
        // The books as the fixture made them, detached while copied.
        const platform::db::ConnectionParams own = databaseParams();
        connection().detach();
        ASSERT_TRUE(QFile::copy(own.database, serverFile));
        QFile::setPermissions(serverFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                              | QFile::ReadOther | QFile::WriteOther);
        server.database = app::serverDatabaseName(QStringLiteral("127.0.0.1"), folder, file);
        server.password = found->password;
        connection().attach(server);
    }
    void TearDown() override
    {
        connection().detach();
        QFile::remove(serverFile);
        connection().attach(databaseParams());
    }

    QString serverFile;
    platform::db::ConnectionParams server;
};

TEST_F(ConcurrentServerTest, OppositeBookingsOfTwoUsersDoNotStall)
{
    expectOppositeBookingsDoNotStall(*this, server, 200);
}

TEST_F(ConcurrentServerTest, FourUsersOnFourSharedAccountsAllPost)
{
    expectFourWritersOnSharedAccountsAllPost(*this, server, 100);
}

}  // namespace
}  // namespace postingtest
