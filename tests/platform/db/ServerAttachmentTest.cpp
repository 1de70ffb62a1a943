// An attachment to the Firebird server that scripts/firebird-server.sh runs on 127.0.0.1:3050: the
// database runs with the server's own settings, not those an embedded file asks for.

#include "platform/db/AttachmentParameters.h"
#include "support/GarbageCollection.h"
#include "support/TempDatabase.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerAttachment, KeepsTheServersGarbageCollectionAndCache)
{
    const auto found = testsupport::TestServer::find();
    ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
    testsupport::TempDatabase local;
    local.connection().detach();
    testsupport::ServerDatabaseCopy copy(*found, local.path());
    ASSERT_TRUE(copy.copied());

    platform::db::Connection server;
    server.attach(copy.params());
    // The test server runs the engine's own policy: a background collector beside the readers.
    EXPECT_TRUE(testsupport::backgroundCollectorRuns(server));
    EXPECT_NE(testsupport::scalar(server, QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")),
              platform::db::embeddedCachePages(platform::db::kPageSize));
    server.detach();
}

}  // namespace
