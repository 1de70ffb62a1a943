#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>

#include <map>

namespace closing {

// The movements of one account over a date range.
struct AccountSums {
    platform::Money Soll;      // sum of SollBasis
    platform::Money Haben;     // sum of HabenBasis
    platform::Money Basis;     // sum of SHBasis
    platform::Money FW;        // sum of SH (foreign currency)
};

// The one grouped read of the ledger behind every statement query: per account the sums of the
// ledger rows with a voucher date from `von` to `bis` inclusive. Each query picks the accounts
// and columns it needs from the result. A sum that cannot be read is an error, never 0.
class LedgerSums {
public:
    explicit LedgerSums(platform::db::Connection& connection);

    std::map<int, AccountSums> read(const QDate& von, const QDate& bis);

private:
    platform::db::Statement QryPeriodSums;
};

}  // namespace closing
