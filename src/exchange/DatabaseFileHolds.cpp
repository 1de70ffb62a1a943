/*
 * Attaches each database file idly through the embedded engine, using a copy of the given
 * credentials, so that the engine's refusal shows whether another program holds the file. The
 * attachments collect in held_ and are detached together in the destructor. isNoDatabase and
 * isSameFile help callers decide which files need a hold at all.
 */
#include "exchange/DatabaseFileHolds.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

namespace exchange {
namespace {

constexpr long kBadDbFormat = 335544323;  // isc_bad_db_format: the file is no database

}  // namespace

DatabaseFileHolds::DatabaseFileHolds(platform::db::ConnectionParams credentials)
    : credentials_(std::move(credentials))
{
    // Every hold copies these credentials, so clearing the optional forcedWrites once here means
    // no hold's attachment sets it.
    credentials_.forcedWrites.reset();
}

DatabaseFileHolds::~DatabaseFileHolds()
{
    for (const auto& connection : held_) {
        try {
            connection->detach();
        } catch (const platform::db::DbError&) {
            // An idle attachment that cannot detach cleanly is dropped by the engine with it.
        }
    }
}

bool DatabaseFileHolds::hold(const QString& path)
{
    platform::db::ConnectionParams params = credentials_;
    params.database = path;
    auto connection = std::make_unique<platform::db::Connection>();
    try {
        connection->attach(params);
    } catch (const platform::db::DbError& error) {
        // Any other failure, such as a file another program holds, gives false. A file the engine
        // rejects as no database gives true and stays unattached.
        return isNoDatabase(error);
    }
    held_.push_back(std::move(connection));
    return true;
}

bool DatabaseFileHolds::isDatabaseFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("fdb"), Qt::CaseInsensitive) == 0;
}

bool isNoDatabase(const platform::db::DbError& error)
{
    return error.hasGdsCode(kBadDbFormat);
}

bool isSameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // An empty canonical path means the first file does not exist, so a missing file never
    // matches, not even another missing one.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace exchange
