#pragma once

#include <QString>

#include <cstdint>

namespace platform::db {

class Connection;

// Firebird chooses among indexes by their selectivity (1 / distinct keys), which it computes only
// when an index is made or when asked to. An index made on an empty table keeps 0, and with 0 the
// optimiser guesses: on a year of bookings a join of the ledger with the chart filtered by class
// walked the class index for every ledger row (1.85 M page reads) instead of the ledger's account
// index (0.18 M). So the statistics are recomputed wherever the data changes in bulk:
//
//     transaction.commit();                       // a file of 10,000 bookings imported
//     recomputeIndexStatistics(connection);       // every index of the database, about 0.3 s
//                                                 // for 100,000 bookings
//
// and at opening, when the books have grown well past what the statistics saw:
//
//     recomputeIndexStatisticsIfGrown(connection, "Buchung");
//
// Index names come from the catalogue, quoted as identifiers; nothing from input reaches the SQL.

// Recomputes the selectivity of every active index of the database's own persistent tables in
// one transaction. The caller holds no transaction on the connection. False, with nothing
// changed, when the user may not alter the tables (a database user of a server who is not their
// owner) or another user recomputes them at the same moment: the statistics are an aid to the
// optimiser that the user's work never waits for. Other database errors throw DbError.
bool recomputeIndexStatistics(Connection& connection);

// The rows of `table` that the statistics of its primary key last counted: 0 when they were never
// computed on a table with rows (or the table was empty then, or it has no primary key).
std::int64_t rowsSeenByStatistics(Connection& connection, const QString& table);

// Recomputes every index's statistics (as recomputeIndexStatistics) when `table`, a table the
// code names, has grown well past what the statistics of its primary key saw: to at least
// kStatisticsGrowth times as many rows and kStatisticsMinimumGrowth more. A book that has not
// grown so far costs one count of `table`. True when the statistics were recomputed.
inline constexpr int kStatisticsGrowth = 2;
inline constexpr int kStatisticsMinimumGrowth = 1000;
bool recomputeIndexStatisticsIfGrown(Connection& connection, const QString& table);

// The plan the optimiser chooses for `sql` (named parameters allowed), prepared and not run:
// "PLAN JOIN (K INDEX (IX_KONTO_TREE), P INDEX (IX_KONTOPOSITION_KONTO_DATUM))".
QString queryPlan(Connection& connection, const QString& sql);

}  // namespace platform::db
