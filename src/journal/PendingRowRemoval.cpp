/*
 * Deletes a pending row and, when it names one, its cost booking, using statements prepared once
 * on the connection and run in the caller's transaction.
 */
#include "journal/PendingRowRemoval.h"

namespace journal {

PendingRowRemoval::PendingRowRemoval(platform::db::Connection& connection)
    : pending_(connection)
    , QryDeleteKostenBuchung(connection, QStringLiteral("Delete from KostenBuchung where KBuchung_Nr = :KBuchung_Nr"))
    , QryDeleteLines(connection, QStringLiteral("Delete from KostenBuchung_Positionen where KBuchung_Nr = :KBuchung_Nr"))
    , QryDeletePostings(connection, QStringLiteral("Delete from Kosten_ST_Positionen where KBuchung_Nr = :KBuchung_Nr"))
{
}

void PendingRowRemoval::remove(const books::CBuchungRow& row)
{
    // A zero number means the row has no cost booking. Otherwise that booking is deleted before
    // the row that names it.
    if (row.KostenBuchung_Nr != 0)
        removeCostBooking(row.KostenBuchung_Nr);
    pending_.remove(row.CBuchung_Nr);
}

void PendingRowRemoval::removeCostBooking(int kBuchungNr)
{
    // Runs in a fixed order, cost postings, then lines, then the header, all with the same number.
    for (platform::db::Statement* statement : {&QryDeletePostings, &QryDeleteLines, &QryDeleteKostenBuchung})
        statement->setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
}

}  // namespace journal
