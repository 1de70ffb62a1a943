#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// The figures of a bookkeeping that agree with each other in any book the program wrote, read
// from the database. A page torn by a power cut, or a row lost with it, breaks one of them.
//
//   - every ledger row (KontoPosition) belongs to a journal row (Buchung) of its booking number,
//     and to an account of the chart; the rows of the rounding compensation belong to no booking;
//   - every booking's debits equal its credits over the rows of chart accounts (a partner's own
//     row stands beside the collective account's row and is not counted);
//   - each partner's own account equals the open base amounts of its items, and for a partner
//     kept in a foreign currency its foreign balance the open foreign amounts;
//   - each interim account of cash-basis VAT holds what the items have parked on it
//     (DOP_IstV, KOP_IstV).
//
//     books::BooksCheck check(connection);
//     for (const QString& line : check.faults())   // "Buchung 17: Soll 100.00, Haben 90.00"
//         ...
namespace integrity {

// Ledger rows whose booking number names no journal row.
struct RowsWithoutBooking {
    std::int64_t buchungNr = 0;
    std::int64_t kontoNr = 0;
};
std::vector<RowsWithoutBooking> ledgerRowsWithoutBooking(platform::db::Connection& connection);

// The accounts that ledger rows name and the chart lacks.
std::vector<std::int64_t> accountsMissingFromChart(platform::db::Connection& connection);

// The bookings whose debits and credits differ.
struct UnbalancedBooking {
    std::int64_t buchungNr = 0;
    platform::Money soll;
    platform::Money haben;
};
std::vector<UnbalancedBooking> unbalancedBookings(platform::db::Connection& connection);

// Every partner's own account beside its items.
struct PartnerItems {
    std::int64_t partnerNr = 0;
    platform::Money saldo;          // the own account's balance
    platform::Money items;          // the items' open base amounts
    bool foreign = false;           // kept in a foreign currency
    platform::Money fwSaldo;
    platform::Money fwItems;
};
std::vector<PartnerItems> partnerItems(platform::db::Connection& connection);

// Every interim account of cash-basis VAT beside what the items have parked on it.
struct InterimAccount {
    std::int64_t kontoNr = 0;
    platform::Money saldo;
    platform::Money parked;
};
std::vector<InterimAccount> interimAccounts(platform::db::Connection& connection);

}  // namespace integrity

class BooksCheck {
public:
    explicit BooksCheck(platform::db::Connection& connection) : connection_(connection) {}

    // One line in German per figure that disagrees, naming what and where; empty when the books
    // hold together.
    QStringList faults() const;

private:
    platform::db::Connection& connection_;
};

}  // namespace books
