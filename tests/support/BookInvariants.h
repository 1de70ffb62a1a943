#pragma once

#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace testsupport {

// The invariants that every book keeps, whatever was posted, read from the database:
//   - each account's ledger rows add up to its balance change: the sum of KontoPosition.SHBasis
//     to Konto.Saldo, of SH to FW_Saldo, each less its opening value;
//   - each booking's debits equal its credits over the rows of chart accounts (a partner's own
//     row stands beside the collective account's row and is not counted);
//   - each partner's own account equals its share of the collective account (the rows on the
//     collective account of the bookings that name the partner), less its opening value;
//   - each partner's own account equals the open base amounts of its open items, and for a
//     partner kept in a foreign currency its foreign balance the open foreign amounts;
//   - each interim account of cash-basis VAT holds exactly what the debtor items still open have
//     parked on it (nothing parked stays behind an item that is gone), and no item in base currency
//     that has something parked holds more than it has open;
//   - what each item of a partner in base currency holds at its rates adds up to its open base
//     amount (a merged payment's lead with what its members hold; an item that holds nothing, money
//     paid without naming an invoice, is left out; a credit holds at most what it has open, money
//     standing in it without a rate), and nothing is held for an item that is gone;
//   - each open item's open base amount equals what the bookings that name it (journal `OP_Nr`)
//     moved on the partner's own account: its invoices less what was settled (merged payments, the
//     remainders they leave under new numbers and what offsetting changed are settled without a
//     booking and are not checked here); the item a split voucher merged counts, beside its own,
//     the bookings of its voucher that named the items it took in; the remainder of an item carried
//     in from the year before (its voucher booked there) is not checked either;
//   - each distribution key's lines are above 0 and add up exactly to its total; no key line,
//     cost-booking line or cost posting names a cost instance that is not in `Kosten_ST`.
// The open-item invariants hold to the cent for partners kept in a foreign currency too: an
// exchange difference is booked on the partner's own account before its item changes.
// The opening values are what the balances hold, beyond their rows, when the checker is made;
// on a fresh bookkeeping they are zero. Usable from tests and benchmarks alike.
//
//   BookInvariants books(connection);   // before posting
//   ... post ...
//   EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join('\n').toStdString();
class BookInvariants {
public:
    // What the balances hold beyond their rows: taken as they stand now, or none at all (a book the
    // engine made from the template alone, checked whole: the file a power cut left).
    enum class Openings { AsTheyStand, None };
    explicit BookInvariants(platform::db::Connection& connection, Openings openings = Openings::AsTheyStand);

    // One line per broken invariant; empty when the book is sound.
    QStringList violations() const;
    // Those of cash-basis VAT alone: few statements, cheap enough for every booking.
    QStringList cashBasisViolations() const;

private:
    struct Opening {
        platform::Money saldo;
        platform::Money fwSaldo;
        platform::Money partnerSaldo;
        platform::Money itemsSaldo;     // own account less its items
        platform::Money fwItemsSaldo;   // foreign balance less its items' foreign amounts
        platform::Money parkedSaldo;    // an interim account less what the items have parked
    };
    // An item by its table ('D' or 'K') and number.
    using ItemKey = std::pair<QString, std::int64_t>;

    void checkAccounts(QStringList& found) const;
    void checkBookings(QStringList& found) const;
    void checkPartners(QStringList& found) const;
    void checkPartnerItems(QStringList& found) const;
    void checkItems(QStringList& found) const;
    void checkCashBasis(QStringList& found) const;
    void checkHoldings(QStringList& found) const;
    void checkCosts(QStringList& found) const;
    Opening opening(std::int64_t kontoNr) const;

    platform::db::Connection& connection_;
    std::map<std::int64_t, Opening> openings_;
    std::map<ItemKey, platform::Money> itemOpenings_;   // item less its bookings
    std::map<ItemKey, platform::Money> holdingOpenings_;   // what an item holds less its open amount
    // Side, partner and voucher of the items there at the start (those a closing carried in).
    std::set<std::tuple<QString, std::int64_t, QString>> openingVouchers_;
};

}  // namespace testsupport
