/*
 * Holds three prepared statements on one connection: one deletes cost bookings by KBuchung_Nr, and
 * two list the Kosten_ST rows with ST 0 and with ST 1, each ordered by KS_Nr. Both listing methods
 * share readKostenStellen, which executes the given statement again on each call and maps column 0
 * to KS_Nr and column 1 to KS_Name.
 */
#include "books/datamodule/CostStore.h"

namespace books {

using platform::db::Statement;

CostStore::CostStore(platform::db::Connection& connection)
    : QryDeleteKostenBuchung(connection, QStringLiteral("Delete from KostenBuchung where KBuchung_Nr = :KBuchung_Nr"))
    , QryGetKostenStellen(connection, QStringLiteral("Select KS_Nr, KS_Name from Kosten_ST where ST = 0 order by KS_Nr"))
    , QryGetKostenTraeger(connection, QStringLiteral("Select KS_Nr, KS_Name from Kosten_ST where ST = 1 order by KS_Nr"))
{
}

void CostStore::DeleteKostenBuchung(int kBuchungNr)
{
    // A number that matches no row deletes nothing.
    QryDeleteKostenBuchung.setInt(QStringLiteral("KBuchung_Nr"), kBuchungNr).execute();
}

std::vector<KostenStelleRow> CostStore::readKostenStellen(Statement& select)
{
    select.execute();
    std::vector<KostenStelleRow> rows;
    while (select.next())
        rows.push_back({static_cast<int>(select.getInt(0)), select.getString(1)});
    return rows;
}

std::vector<KostenStelleRow> CostStore::GetKostenStellen()
{
    return readKostenStellen(QryGetKostenStellen);
}

std::vector<KostenStelleRow> CostStore::GetKostenTraeger()
{
    return readKostenStellen(QryGetKostenTraeger);
}

}  // namespace books
