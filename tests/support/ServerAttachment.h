#pragma once

#include "support/TestServer.h"

#include "platform/db/Connection.h"

#include <memory>

namespace testsupport {

// Moves a fixture's connection from its local database onto a copy of it on the test server,
// and back when it ends:
//
//     ServerAttachment onServer(connection(), databaseParams());
//     ASSERT_TRUE(onServer.attached()) << TestServer::notRunningMessage();
class ServerAttachment {
public:
    ServerAttachment(platform::db::Connection& connection, platform::db::ConnectionParams local);
    ~ServerAttachment();
    ServerAttachment(const ServerAttachment&) = delete;
    ServerAttachment& operator=(const ServerAttachment&) = delete;

    bool attached() const { return copy_ != nullptr; }
    // The server copy, for another user to attach to.
    const platform::db::ConnectionParams& params() const { return copy_->params(); }

private:
    platform::db::Connection& connection_;
    platform::db::ConnectionParams local_;
    std::unique_ptr<ServerDatabaseCopy> copy_;
};

}  // namespace testsupport
