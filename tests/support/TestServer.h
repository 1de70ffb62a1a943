#pragma once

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

}  // namespace testsupport
