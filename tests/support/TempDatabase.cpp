#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

QString programDir()
{
    const QString fromEnvironment = qEnvironmentVariable("BREVALO_PROGRAM_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(BREVALO_PROGRAM_DIR_DEFAULT) : fromEnvironment;
}

TempDatabaseFile::TempDatabaseFile()
    : path_(QDir(dir_.path()).filePath(QStringLiteral("TEST.FDB")))
{
}

TempDatabaseFile::~TempDatabaseFile()
{
    connection_.detach();
}

platform::db::ConnectionParams TempDatabaseFile::params() const
{
    platform::db::ConnectionParams params;
    params.database = path_;
    params.forcedWrites = false;
    return params;
}

TempDatabase::TempDatabase()
{
    connection_.create(params());
}

TemplateCopy::TemplateCopy()
{
    const QString source = QDir(programDir()).filePath(QStringLiteral("CS_BDB.FDB"));
    if (!QFile::copy(source, path_))
        throw std::runtime_error("cannot copy the template database " + source.toStdString());
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    connection_.attach(params());
}

}  // namespace testsupport
