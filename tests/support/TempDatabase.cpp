/*
 * Keeps two process-wide settings, forced writes and page size, that each later database reads
 * when it is created or copied. On them it builds temporary database files: an empty one created
 * at the page size in force, or a copy of that size's template. Connection parameters are built by
 * embeddedParams, so the forced-writes setting reaches each attachment made through them. The
 * query and copy helpers throw std::runtime_error on failure.
 */
#include "support/TempDatabase.h"

#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <string>

namespace testsupport {

namespace {
bool forcedWritesOn = false;
int pageSizeInForce = platform::db::kPageSize;
}

void setPageSize(int bytes)
{
    // Only two sizes have a template, the program's own and 8192. Any other size throws and leaves
    // the setting unchanged.
    if (bytes != platform::db::kPageSize && bytes != 8192)
        throw std::invalid_argument("no template of page size " + std::to_string(bytes));
    pageSizeInForce = bytes;
}

int pageSize()
{
    return pageSizeInForce;
}

QString templatePath()
{
    if (pageSizeInForce == 8192)
        return QStringLiteral(BREVALO_TEMPLATE_8K);
    return QDir(programDir()).filePath(QStringLiteral("CS_BDB.FDB"));
}

void setForcedWrites(bool on)
{
    forcedWritesOn = on;
}

bool forcedWrites()
{
    return forcedWritesOn;
}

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
    // Detaches in the body because the temporary folder member is destroyed after it, which
    // removes the file.
    connection_.detach();
}

platform::db::ConnectionParams TempDatabaseFile::params() const
{
    return embeddedParams(path_);
}

TempDatabase::TempDatabase()
{
    connection_.create(params(), pageSizeInForce);
}

TemplateCopy::TemplateCopy()
{
    copyTemplate(path_);
    connection_.attach(params());
}

platform::db::ConnectionParams embeddedParams(const QString& path)
{
    platform::db::ConnectionParams params;
    params.database = path;
    params.forcedWrites = forcedWritesOn;
    return params;
}

std::int64_t scalar(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement select(connection, sql);
    select.execute();
    if (!select.next())
        throw std::runtime_error("no row: " + sql.toStdString());
    const std::int64_t value = select.getInt(0);
    select.close();
    return value;
}

void copyTemplate(const QString& target)
{
    const QString source = templatePath();
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database " + source.toStdString());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace testsupport
