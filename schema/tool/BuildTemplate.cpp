// Builds the template database "CS_BDB.FDB" from the schema scripts.
//
//     build_template [--page-size <bytes>] <target.fdb> <script.sql>...
//
// The program's template has the bookkeeping's page size (platform::db::kPageSize); the build
// makes one of the older 8 KB pages beside it for the tests and benchmarks of such files.
// The scripts run in the order given, then every index's statistics are computed over the
// catalogue rows, so that a new bookkeeping's first queries are planned on real selectivities.
// The file is built under a temporary name and renamed only when every step has run, so a failed
// build never leaves a half template behind.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/PageSize.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void runScripts(const QString& database, int pageSize, const QStringList& scripts)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.forcedWrites = false;  // fast while building; switched on below
    platform::db::Connection connection;
    connection.create(params, pageSize);
    for (const QString& script : scripts) {
        try {
            connection.executeScript(readScript(script));
        } catch (const platform::db::DbError& error) {
            throw std::runtime_error(script.toStdString() + ": " + error.message().toStdString());
        }
    }
    if (!platform::db::recomputeIndexStatistics(connection))
        throw std::runtime_error("the index statistics could not be computed");
    connection.detach();

    // Every bookkeeping starts as a copy of the template, so it must carry forced writes.
    params.forcedWrites = true;
    connection.attach(params);
    connection.detach();
}

}  // namespace

int main(int argc, char* argv[])
{
    int first = 1;
    int pageSize = platform::db::kPageSize;
    if (argc > 2 && std::string_view(argv[1]) == "--page-size") {
        pageSize = std::atoi(argv[2]);
        first = 3;
    }
    if (argc < first + 2 || pageSize <= 0) {
        std::fprintf(stderr, "usage: %s [--page-size <bytes>] <target.fdb> <script.sql>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = std::filesystem::path(argv[first]);
    std::filesystem::path building = target;
    building += ".building";

    QStringList scripts;
    for (int i = first + 1; i < argc; ++i)
        scripts << QString::fromLocal8Bit(argv[i]);

    try {
        std::filesystem::remove(building);
        runScripts(QString::fromStdString(building.string()), pageSize, scripts);
        std::filesystem::rename(building, target);
        // A data file delivered with the program: readable by everyone who runs it.
        std::filesystem::permissions(target,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    } catch (const std::exception& error) {
        std::error_code ignored;
        std::filesystem::remove(building, ignored);
        std::fprintf(stderr, "Building the template database failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
