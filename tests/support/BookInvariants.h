#pragma once

#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <cstdint>
#include <map>

namespace testsupport {

// The invariants that every book keeps, whatever was posted, read from the database:
//   - each account's ledger rows add up to its balance change: the sum of KontoPosition.SHBasis
//     to Konto.Saldo, of SH to FW_Saldo, each less its opening value;
//   - each booking's debits equal its credits over the rows of chart accounts (a partner's own
//     row stands beside the collective account's row and is not counted);
//   - each partner's own account equals its share of the collective account (the rows on the
//     collective account of the bookings that name the partner), less its opening value.
// The opening values are what the balances hold, beyond their rows, when the checker is made;
// on a fresh bookkeeping they are zero. Usable from tests and benchmarks alike.
//
//   BookInvariants books(connection);   // before posting
//   ... post ...
//   EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join('\n').toStdString();
class BookInvariants {
public:
    explicit BookInvariants(platform::db::Connection& connection);

    // One line per broken invariant; empty when the book is sound.
    QStringList violations() const;

private:
    struct Opening {
        platform::Money saldo;
        platform::Money fwSaldo;
        platform::Money partnerSaldo;
    };

    void checkAccounts(QStringList& found) const;
    void checkBookings(QStringList& found) const;
    void checkPartners(QStringList& found) const;
    Opening opening(std::int64_t kontoNr) const;

    platform::db::Connection& connection_;
    std::map<std::int64_t, Opening> openings_;
};

}  // namespace testsupport
