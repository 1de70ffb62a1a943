/*
 * Holds the ledger window's read queries. Each is prepared once on the connection and returns grid
 * data, and the parameterised ones are bound just before each fetch.
 */
#include "accounts/ledger/LedgerReads.h"

namespace accounts {

using platform::grid::GridData;

// Account 0 is left out of the account list, and ledger rows come in booking order.
LedgerReads::LedgerReads(platform::db::Connection& connection)
    : ADOTable1(connection, QStringLiteral("Select * from Konto where Konto_Nr <> 0 order by Konto_Nr"))
    , ADOTable2(connection, QStringLiteral("Select * from KontoPosition where Konto_Nr = :Konto_Nr order by Buchung_Nr"))
    // EXISTS rather than IN (Select Distinct …): one index probe per account, not a sort of the ledger.
    , qryFilter(connection, QStringLiteral("Select * from Konto k where exists "
                                           "(Select 1 from KontoPosition p where p.Konto_Nr = k.Konto_Nr) "
                                           "order by k.Konto_Nr"))
    , qryBookingNrAccounts(connection, QStringLiteral("Select * from Konto where Konto_Nr in (Select Distinct(Konto_Nr) "
                                                      "from KontoPosition where Buchung_Nr = :B) order by Konto_Nr"))
    , qryBookingNrDetails(connection,
                          QStringLiteral("Select * from KontoPosition where Buchung_Nr = :B order by Buchung_Nr"))
{
}

std::shared_ptr<GridData> LedgerReads::accounts()
{
    return GridData::fromStatement(ADOTable1);
}

// The same statement serves every account; each binding replaces the previous account's number.
std::shared_ptr<GridData> LedgerReads::rowsOf(int kontoNr)
{
    ADOTable2.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    return GridData::fromStatement(ADOTable2);
}

std::shared_ptr<GridData> LedgerReads::accountsWithRows()
{
    return GridData::fromStatement(qryFilter);
}

// The accounts touched by one booking number, each listed once, by account number.
std::shared_ptr<GridData> LedgerReads::bookingNrAccounts(int buchungNr)
{
    qryBookingNrAccounts.setInt(QStringLiteral("B"), buchungNr);
    return GridData::fromStatement(qryBookingNrAccounts);
}

// All ledger rows of one booking number, across accounts.
std::shared_ptr<GridData> LedgerReads::bookingNrDetails(int buchungNr)
{
    qryBookingNrDetails.setInt(QStringLiteral("B"), buchungNr);
    return GridData::fromStatement(qryBookingNrDetails);
}

}  // namespace accounts
