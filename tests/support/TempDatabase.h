#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A database file in a temporary folder, attached through the embedded engine and removed with
// the object. Forced writes are off for speed.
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

// A fresh, empty database.
class TempDatabase : public TempDatabaseFile {
public:
    TempDatabase();
};

// A copy of the built template database "CS_BDB.FDB".
class TemplateCopy : public TempDatabaseFile {
public:
    TemplateCopy();
};

// The program folder the build assembled (executable, template, icons).
QString programDir();

}  // namespace testsupport
