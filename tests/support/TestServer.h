#pragma once

#include "platform/db/ConnectionParams.h"

#include <QString>

#include <optional>

namespace testsupport {

// The Firebird server that scripts/firebird-server.sh runs on 127.0.0.1:3050: its root folder
// holds the program folder as the server sees it ("program", with "DB") and SYSDBA's password.
struct TestServer {
    QString root;
    QString programFolder;
    QString password;

    // The running server, or nullopt when its root holds no password (the server is not started).
    static std::optional<TestServer> find();
    // What a test says when the server is not there.
    static const char* notRunningMessage();
};

// A copy of a database file (detached) in the test server's database folder, reached through the
// server with SYSDBA's password; the file is removed with the object.
class ServerDatabaseCopy {
public:
    ServerDatabaseCopy(const TestServer& server, const QString& databaseFile);
    ~ServerDatabaseCopy();
    ServerDatabaseCopy(const ServerDatabaseCopy&) = delete;
    ServerDatabaseCopy& operator=(const ServerDatabaseCopy&) = delete;

    bool copied() const { return copied_; }
    const platform::db::ConnectionParams& params() const { return params_; }

private:
    QString file_;
    bool copied_ = false;
    platform::db::ConnectionParams params_;
};

}  // namespace testsupport
