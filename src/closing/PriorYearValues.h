#pragma once

#include <QString>

#include <array>

namespace platform::db {
class Connection;
}

namespace closing {

// The comparison column of each month in `Konto`, January to December.
inline constexpr std::array<const char*, 12> kPriorMonthColumns{"PJanuar", "PFebruar",   "PMaerz",   "PApril",
                                                                "PMai",    "PJuni",      "PJuli",    "PAugust",
                                                                "PSeptember", "POktober", "PNovember", "PDezember"};

// The previous year's monthly movements of every account (`PJanuar` … `PDezember` of `Konto`),
// taken from the ledger of one bookkeeping and written into the chart of another.
//
// One transaction on the target, one update per account row: each month column gets the sum of
// the account's base-currency ledger amounts in that calendar month of `year` in the source (month
// ends from the calendar), 0 for a month without rows. The report work columns are reset too. A
// year without ledger rows writes nothing and returns false. Database errors propagate; nothing is
// committed.
//
//     CalcVorInNewYear(closedBooks, newBooks, 2025);  // 1020 moved +300.00 in March: PMaerz = 300.00
bool CalcVorInNewYear(platform::db::Connection& source, platform::db::Connection& target, int year);

// The same inside a transaction the caller holds on the target (the year-end closing); writes
// the zeros also for a year without ledger rows.
void writePriorYearValues(platform::db::Connection& source, platform::db::Connection& target, int year);

// Whether the source holds ledger rows dated in `year`.
bool hasLedgerRowsIn(platform::db::Connection& source, int year);

}  // namespace closing
