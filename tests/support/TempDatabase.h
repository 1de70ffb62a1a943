#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh, empty Firebird database in a temporary folder, through the embedded engine;
// removed with the object. Forced writes are off for speed.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();

    platform::db::Connection& connection() { return connection_; }
    const QString& path() const { return path_; }
    const QString& folder() const { return dir_.path(); }
    platform::db::ConnectionParams params() const;

private:
    QTemporaryDir dir_;
    QString path_;
    platform::db::Connection connection_;
};

// A copy of the built template database "CS_BDB.FDB" in a temporary folder, attached.
class TemplateCopy {
public:
    TemplateCopy();
    ~TemplateCopy();

    platform::db::Connection& connection() { return connection_; }
    const QString& path() const { return path_; }
    const QString& folder() const { return dir_.path(); }
    platform::db::ConnectionParams params() const;

private:
    QTemporaryDir dir_;
    QString path_;
    platform::db::Connection connection_;
};

// The program folder the build assembled (executable, template, icons).
QString programDir();

}  // namespace testsupport
