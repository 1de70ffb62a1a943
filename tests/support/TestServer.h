#pragma once

#include "platform/db/ConnectionParams.h"

namespace platform::db {
class Connection;
}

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

// Runs scripts/grant-user.sh as the README shows, SYSDBA's password in the environment: `user` gets
// the rights of a second user in `database` ("127.0.0.1/3050:/…/DB/x.fdb"). Empty when it
// succeeded, else what the script said.
QString grantUserRights(const TestServer& server, const QString& user, const QString& database);

// A user of the test server made for one test, under a name of its own ("BREVALO_" and twelve
// random capitals and digits, so that runs at the same time never meet), dropped with the object.
// `administrator` is attached as SYSDBA to a database of the server and outlives the user.
class ServerUser {
public:
    ServerUser(platform::db::Connection& administrator, const QString& password);
    ~ServerUser();
    ServerUser(const ServerUser&) = delete;
    ServerUser& operator=(const ServerUser&) = delete;

    const QString& name() const { return name_; }
    const QString& password() const { return password_; }

private:
    platform::db::Connection& administrator_;
    QString name_;
    QString password_;
};

}  // namespace testsupport
