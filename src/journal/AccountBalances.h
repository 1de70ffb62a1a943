#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <optional>

namespace books {
class Context;
struct TKonto;
}  // namespace books

namespace journal {

// The balance the batch window shows under a chosen account: for a debtor or creditor what its
// open items still hold (what the partner owes or is owed, not the ledger), for any other account
// its posted balance; nothing when there is none.
//
//     balances.of(debtor);    // 1'081.00 while one invoice of 1'081.00 is open
//     balances.of(bank);      // Konto.Saldo of 1020
class AccountBalances {
public:
    explicit AccountBalances(books::Context& context);

    // Throws DbError.
    std::optional<platform::Money> of(const books::TKonto& konto);

private:
    books::Context& context_;
    platform::db::Statement QryGetDebiSum;
    platform::db::Statement QryGetKrediSum;
};

}  // namespace journal
