// Users posting on the same accounts at the same moment through the Firebird server that
// scripts/firebird-server.sh runs on 127.0.0.1:3050, each with a connection of its own.

#include "ConcurrentPosting.h"

#include "support/TestServer.h"

#include <memory>

namespace postingtest {
namespace {

// The posting bookkeeping copied into the server's database folder and reached through the server.
class ConcurrentServerTest : public testing::Test, public testsupport::PostingBookkeeping {
protected:
    void SetUp() override
    {
        const auto found = testsupport::TestServer::find();
        ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
        // The books as the fixture made them, detached while copied.
        connection().detach();
        copy = std::make_unique<testsupport::ServerDatabaseCopy>(*found, databaseParams().database);
        ASSERT_TRUE(copy->copied());
        server = copy->params();
        connection().attach(server);
    }
    void TearDown() override
    {
        connection().detach();
        copy.reset();
        connection().attach(databaseParams());
    }

    std::unique_ptr<testsupport::ServerDatabaseCopy> copy;
    platform::db::ConnectionParams server;
};

TEST_F(ConcurrentServerTest, OppositeBookingsOfTwoUsersDoNotStall)
{
    expectOppositeBookingsDoNotStall(*this, server, 200);
}

TEST_F(ConcurrentServerTest, FourUsersOnFourSharedAccountsAllPost)
{
    expectFourWritersOnSharedAccountsAllPost(*this, server, 300);
}

TEST_F(ConcurrentServerTest, TwoUsersPayingOneItemSettleItOnce)
{
    expectEachItemPaidTwiceIsSettledOnce(*this, server, 20);
}

}  // namespace
}  // namespace postingtest
