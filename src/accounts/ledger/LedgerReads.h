#pragma once

#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"

#include <memory>

namespace accounts {

// What the account ledger reads: the accounts, the ledger rows of one account (through the
// index on Konto_Nr and BelegDatum, one account at a time), the accounts that have rows, and the
// accounts and rows of one journal number.
class LedgerReads {
public:
    explicit LedgerReads(platform::db::Connection& connection);

    // Every row of `Konto`, placeholders included, by account number.
    std::shared_ptr<platform::grid::GridData> accounts();
    // The ledger rows of one account by journal number.
    std::shared_ptr<platform::grid::GridData> rowsOf(int kontoNr);
    // `qryFilter`: the accounts with at least one ledger row.
    std::shared_ptr<platform::grid::GridData> accountsWithRows();
    // `qryBookingNrAccounts` and `qryBookingNrDetails`.
    std::shared_ptr<platform::grid::GridData> bookingNrAccounts(int buchungNr);
    std::shared_ptr<platform::grid::GridData> bookingNrDetails(int buchungNr);

private:
    platform::db::Statement ADOTable1;
    platform::db::Statement ADOTable2;
    platform::db::Statement qryFilter;
    platform::db::Statement qryBookingNrAccounts;
    platform::db::Statement qryBookingNrDetails;
};

}  // namespace accounts
