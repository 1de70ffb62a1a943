/*
 * Recomputes the selectivity of indexes and reads how many rows the statistics last saw.
 * recomputeIndexStatistics reads the active indexes of persistent user tables and runs SET
 * STATISTICS on each in one TransactionGuard. tableStatistics reads a table's catalogue name and
 * its primary key's selectivity, and both row functions use it. queryPlan prepares a statement
 * without running it.
 */
#include "platform/db/IndexStatistics.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QStringList>

#include <cmath>

namespace platform::db {
namespace {

constexpr long kNoPrivilege = 335544352;  // isc_no_priv

// The active indexes of the tables that hold rows for everyone: a temporary table's rows are one
// attachment's, so there is nothing lasting to count.
const QString kIndexNames = QStringLiteral(
    "select trim(i.RDB$INDEX_NAME) from RDB$INDICES i "
    "join RDB$RELATIONS r on r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
    "where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and coalesce(i.RDB$INDEX_INACTIVE, 0) = 0 "
    "and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and coalesce(r.RDB$RELATION_TYPE, 0) = 0 "
    "order by i.RDB$INDEX_NAME");

// The table's name as the catalogue holds it and the selectivity of its primary key.
const QString kTableAndKey = QStringLiteral(
    "select trim(r.RDB$RELATION_NAME), (select first 1 i.RDB$STATISTICS from RDB$RELATION_CONSTRAINTS c "
    "join RDB$INDICES i on i.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
    "where c.RDB$RELATION_NAME = r.RDB$RELATION_NAME and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY') "
    "from RDB$RELATIONS r where r.RDB$RELATION_NAME = :Tabelle");

struct TableStatistics {
    QString name;
    std::int64_t rowsSeen = 0;
};

TableStatistics tableStatistics(Connection& connection, const QString& table)
{
    Statement query(connection, kTableAndKey);
    // Upper-cased to match RDB$RELATION_NAME as the catalogue stores an unquoted name: the code's
    // "Buchung" is found as BUCHUNG.
    query.setString(QStringLiteral("Tabelle"), table.toUpper()).execute();
    if (!query.next())
        throw DbError(QStringLiteral("Die Tabelle %1 fehlt in der Datenbank.").arg(table));
    TableStatistics found{query.getString(0)};
    // A unique key's selectivity is 1 / rows.
    const double selectivity = query.isNull(1) ? 0.0 : query.getDouble(1);
    // A NULL or 0 selectivity leaves rowsSeen at 0; 0.0001 gives llround(10000.0) = 10,000 rows.
    if (selectivity > 0.0)
        found.rowsSeen = std::llround(1.0 / selectivity);
    // Closing commits the read-committed transaction the statement starts when the connection
    // holds none.
    query.close();
    return found;
}

}  // namespace

bool recomputeIndexStatistics(Connection& connection)
{
    try {
        TransactionGuard transaction(connection);
        // All names are read before the first SET STATISTICS runs; the loop ends when next returns
        // false, which closes the cursor over the catalogue.
        QStringList names;
        Statement indexes(connection, kIndexNames);
        for (indexes.execute(); indexes.next();)
            names << indexes.getString(0);
        for (const QString& name : names)
            connection.executeInTransaction(QStringLiteral("SET STATISTICS INDEX ") + quotedIdentifier(name));
        transaction.commit();
    } catch (const DbError& error) {
        // The try block's locals, the guard among them, are destroyed before this handler runs.
        // Only these two errors become false.
        if (error.hasGdsCode(kNoPrivilege) || error.isLockConflict())
            return false;
        throw;
    }
    return true;
}

std::int64_t rowsSeenByStatistics(Connection& connection, const QString& table)
{
    return tableStatistics(connection, table).rowsSeen;
}

bool recomputeIndexStatisticsIfGrown(Connection& connection, const QString& table)
{
    const TableStatistics statistics = tableStatistics(connection, table);
    // The count quotes the catalogue's spelling, so it reaches exactly the table tableStatistics
    // found.
    Statement count(connection, QStringLiteral("select count(*) from ") + quotedIdentifier(statistics.name));
    count.execute();
    count.next();
    const std::int64_t rows = count.getInt(0);
    count.close();
    // With rowsSeen 5,000, 9,000 rows fail the first test (9,000 < 10,000) and 12,000 pass both.
    // With rowsSeen 300, 700 rows pass the first test but not the second (400 < 1,000). Statistics
    // never computed (0) make any table of at least 1,000 rows count as grown.
    const bool grown = rows >= kStatisticsGrowth * statistics.rowsSeen && rows - statistics.rowsSeen >= kStatisticsMinimumGrowth;
    return grown && recomputeIndexStatistics(connection);
}

QString queryPlan(Connection& connection, const QString& sql)
{
    Connection::Impl& impl = connection.impl();
    Firebird::IAttachment* attachment = impl.requireAttachment();
    const bool own = impl.transaction == nullptr;
    // Preparing needs a transaction. When the connection holds none, one is started here and
    // rolled back at the end, since nothing runs in it.
    Firebird::ITransaction* transaction = own ? impl.startTransaction(Isolation::ReadCommitted) : impl.transaction;
    const QByteArray text = toPositional(sql).sql.toUtf8();
    Firebird::IStatement* statement = nullptr;
    QString plan;
    try {
        fb::guarded([&] {
            fb::Status status;
            // toPositional has turned named parameters into "?", which prepare accepts. getPlan
            // with false asks for the one-line PLAN form.
            statement = attachment->prepare(&status, transaction, static_cast<unsigned>(text.size()), text.constData(), 3, 0);
            const char* described = statement->getPlan(&status, false);
            plan = QString::fromUtf8(described ? described : "").trimmed();
            // Nulled right after free, so the handler below does not release it again.
            statement->free(&status);
            statement = nullptr;
        });
    } catch (const DbError&) {
        fb::release(statement);
        if (own) {
            try {
                fb::guarded([&] {
                    fb::Status status;
                    transaction->rollback(&status);
                });
            } catch (const DbError&) {
                // The error of the statement is the one to report; the engine ends the transaction.
                transaction->release();
            }
        }
        throw;
    }
    if (own) {
        fb::guarded([&] {
            fb::Status status;
            transaction->rollback(&status);
        });
    }
    return plan;
}

}  // namespace platform::db
