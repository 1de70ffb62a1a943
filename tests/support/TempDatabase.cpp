#include "support/TempDatabase.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

QString programDir()
{
    const QString fromEnvironment = qEnvironmentVariable("BREVALO_PROGRAM_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(BREVALO_PROGRAM_DIR_DEFAULT) : fromEnvironment;
}

TempDatabase::TempDatabase()
    : path_(QDir(dir_.path()).filePath(QStringLiteral("TEST.FDB")))
{
    connection_.create(params());
}

TempDatabase::~TempDatabase()
{
    connection_.detach();
}

platform::db::ConnectionParams TempDatabase::params() const
{
    platform::db::ConnectionParams params;
    params.database = path_;
    params.forcedWrites = false;
    return params;
}

TemplateCopy::TemplateCopy()
    : path_(QDir(dir_.path()).filePath(QStringLiteral("TEST.FDB")))
{
    const QString source = QDir(programDir()).filePath(QStringLiteral("CS_BDB.FDB"));
    if (!QFile::copy(source, path_))
        throw std::runtime_error("cannot copy the template database " + source.toStdString());
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    connection_.attach(params());
}

TemplateCopy::~TemplateCopy()
{
    connection_.detach();
}

platform::db::ConnectionParams TemplateCopy::params() const
{
    platform::db::ConnectionParams params;
    params.database = path_;
    params.forcedWrites = false;
    return params;
}

}  // namespace testsupport
