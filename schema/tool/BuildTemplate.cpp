// Builds the template database "CS_BDB.FDB" from the schema scripts.
//
//     build_template <target.fdb> <script.sql>...
//
// The scripts run in the order given, then every index's statistics are computed over the
// catalogue rows, so that a new bookkeeping's first queries are planned on real selectivities.
// The file is built under a temporary name and renamed only when every step has run, so a failed
// build never leaves a half template behind.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void runScripts(const QString& database, const QStringList& scripts)
{
    platform::db::ConnectionParams params;
    params.database = database;
    params.forcedWrites = false;  // fast while building; switched on below
    platform::db::Connection connection;
    connection.create(params);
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target.fdb> <script.sql>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = std::filesystem::path(argv[1]);
    std::filesystem::path building = target;
    building += ".building";

    QStringList scripts;
    for (int i = 2; i < argc; ++i)
        scripts << QString::fromLocal8Bit(argv[i]);

    try {
        std::filesystem::remove(building);
        runScripts(QString::fromStdString(building.string()), scripts);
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
