/*
 * Refills the two scratch tables of the ledger report. `Konto_Report` first gets the accounts in
 * the number range that own at least one `KontoPosition` row. `KontoPosition_Report` then gets
 * those accounts' rows in the period, found by joining on `Konto_Report`. Because of that join,
 * `fill` must run the account insert before the row insert.
 */
#include "accounts/ledger/LedgerReport.h"

#include "platform/db/TransactionGuard.h"

namespace accounts {

LedgerReport::LedgerReport(platform::db::Connection& connection)
    : connection_(connection)
    , deleteKontoReport(connection, QStringLiteral("Delete from Konto_Report"))
    , ADODataSetKonto(connection, QStringLiteral(
          "Insert into Konto_Report (Konto_Nr, Spalten_Nr, Name, Saldo) "
          "Select k.Konto_Nr, k.Spalten_Nr, k.Name, k.Saldo from Konto k "
          "where k.Konto_Nr >= :Konto_Nr1 and k.Konto_Nr <= :Konto_Nr2 "
          "and exists (Select 1 from KontoPosition p where p.Konto_Nr = k.Konto_Nr)"))
    , deleteKontoPositionReport(connection, QStringLiteral("Delete from KontoPosition_Report"))
    , ADODataSetKontoPositionen(connection, QStringLiteral(
          "Insert into KontoPosition_Report (Konto_Nr, BelegDatum, Text1, SollBasis, HabenBasis, MwStID, SHBasis, "
          "GegenKonto_Nr, Konto_Name, Kostenstelle_ID, Beleg_Nr, Buchung_Nr) "
          "Select p.Konto_Nr, p.BelegDatum, p.Text1, p.SollBasis, p.HabenBasis, p.MwStID, p.SHBasis, "
          "p.GegenKonto_Nr, p.Konto_Name, p.Kostenstelle_ID, p.Beleg_Nr, p.Buchung_Nr "
          "from KontoPosition p join Konto_Report r on r.Konto_Nr = p.Konto_Nr "
          "where p.BelegDatum >= :Datum1 and p.BelegDatum <= :Datum2"))
{
}

void LedgerReport::fill(int vonKonto, int bisKonto, const QDate& vonDatum, const QDate& bisDatum)
{
    // The guard spans the two deletes and the two inserts, and `commit` is reached only when none
    // of them throws.
    platform::db::TransactionGuard transaction(connection_);
    deleteKontoReport.execute();
    // Both number bounds are inclusive: the range 1000 to 1999 takes accounts 1000 and 1999 too,
    // and only those with a ledger row.
    ADODataSetKonto.setInt(QStringLiteral("Konto_Nr1"), vonKonto).setInt(QStringLiteral("Konto_Nr2"), bisKonto).execute();
    deleteKontoPositionReport.execute();
    // This insert joins on `Konto_Report`, so run before the account insert above it would pick
    // its accounts from the previous range.
    ADODataSetKontoPositionen.setDate(QStringLiteral("Datum1"), vonDatum)
        .setDate(QStringLiteral("Datum2"), bisDatum)
        .execute();
    transaction.commit();
}

}  // namespace accounts
