/*
 * Moves the connection onto a server copy only when a test server is found and the copy succeeds.
 * Otherwise the connection stays on the local database and the destructor does nothing.
 */
#include "support/ServerAttachment.h"

namespace testsupport {

ServerAttachment::ServerAttachment(platform::db::Connection& connection, platform::db::ConnectionParams local)
    : connection_(connection)
    , local_(std::move(local))
{
    const auto server = TestServer::find();
    if (!server)
        return;
    // The books as the fixture made them, detached while copied.
    connection_.detach();
    auto copy = std::make_unique<ServerDatabaseCopy>(*server, local_.database);
    if (copy->copied()) {
        connection_.attach(copy->params());
        copy_ = std::move(copy);
    } else {
        connection_.attach(local_);
    }
}

ServerAttachment::~ServerAttachment()
{
    if (!copy_)
        return;
    connection_.detach();
    // The copy is dropped only after the connection has left it, and before the connection returns
    // to the local file.
    copy_.reset();
    connection_.attach(local_);
}

}  // namespace testsupport
