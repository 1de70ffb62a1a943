#pragma once

#include "platform/db/ConnectionParams.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform::db {
class Connection;
class DbError;
}

namespace exchange {

// A database file is copied or replaced only while nobody else holds it: each one is attached,
// idle, through the embedded engine, which refuses a file that a server or another program
// holds, and stays attached until the holds go out of scope.
class DatabaseFileHolds {
public:
    explicit DatabaseFileHolds(platform::db::ConnectionParams credentials);
    ~DatabaseFileHolds();
    DatabaseFileHolds(const DatabaseFileHolds&) = delete;
    DatabaseFileHolds& operator=(const DatabaseFileHolds&) = delete;

    // Holds the file; false when another program holds it. A file that is no database at all
    // is not held and counts as free.
    bool hold(const QString& path);

    // Bookkeeping databases by their extension ".fdb".
    static bool isDatabaseFile(const QString& path);

private:
    platform::db::ConnectionParams credentials_;
    std::vector<std::unique_ptr<platform::db::Connection>> held_;
};

// The engine's refusal of a file that is no Firebird database at all.
bool isNoDatabase(const platform::db::DbError& error);

// Whether two paths name one existing file (links and ".." resolved).
bool isSameFile(const QString& a, const QString& b);

}  // namespace exchange
