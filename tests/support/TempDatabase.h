#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace testsupport {

// A database file in a temporary folder, attached through the embedded engine and removed with
// the object. Forced writes are off for speed unless a benchmark turns them on.
class TempDatabaseFile {
public:
    virtual ~TempDatabaseFile();

    platform::db::Connection& connection() { return connection_; }
    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }
    platform::db::ConnectionParams params() const;

protected:
    TempDatabaseFile();

    QTemporaryDir dir_;
    QString path_;
    platform::db::Connection connection_;
};

// A fresh, empty database of the page size in force (setPageSize).
class TempDatabase : public TempDatabaseFile {
public:
    TempDatabase();
};

// A copy of the built template database "CS_BDB.FDB" of the page size in force (setPageSize).
class TemplateCopy : public TempDatabaseFile {
public:
    TemplateCopy();
};

// The program folder the build assembled (executable, template, icons).
QString programDir();

// How tests attach a database file: the embedded engine, forced writes off for speed.
platform::db::ConnectionParams embeddedParams(const QString& path);

// Whether databases made from now on write every committed page through to disk, as a
// bookkeeping created by the program does. Benchmarks measure both; tests leave it off.
void setForcedWrites(bool on);
bool forcedWrites();

// The page size of the databases made from now on: templates copied and files created. The
// program's own (platform::db::kPageSize) unless a test of older files or a benchmark of both
// sizes asks for 8192, the older template's.
void setPageSize(int bytes);
int pageSize();

// Sets the page size for as long as it lives, then the one before.
class PageSizeInForce {
public:
    explicit PageSizeInForce(int bytes) : before_(pageSize()) { setPageSize(bytes); }
    ~PageSizeInForce() { setPageSize(before_); }
    PageSizeInForce(const PageSizeInForce&) = delete;
    PageSizeInForce& operator=(const PageSizeInForce&) = delete;

private:
    int before_;
};

// The built template of the page size in force: the program folder's, or the older one of 8 KB.
QString templatePath();

// The first column of the first row of a query, as a number ("select count(*) ...").
std::int64_t scalar(platform::db::Connection& connection, const QString& sql);

// Copies the built template of the page size in force to `target` (which must not exist), writable
// by its owner.
void copyTemplate(const QString& target);

}  // namespace testsupport
