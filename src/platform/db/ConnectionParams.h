#pragma once

#include <QString>

#include <optional>

namespace platform::db {

// What a connection attaches to. `database` is a file path for the embedded engine, or
// "address/3050:path" for a Firebird server.
struct ConnectionParams {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;          // the embedded engine checks none
    QString charset = QStringLiteral("UTF8");
    // Changes the file's forced-writes mode on attach (tests switch it off for speed).
    std::optional<bool> forcedWrites;
};

}  // namespace platform::db
