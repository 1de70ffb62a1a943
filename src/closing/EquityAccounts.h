#pragma once

#include "closing/TNewPeriod.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace closing {

// QryEKKontos: the equity accounts (categories 211 to 215) a profit may go to, kept in the base
// currency and neither exchange-rate nor VAT accounts, by number. Database errors propagate.
std::vector<EquityAccount> readEquityAccounts(platform::db::Connection& connection);

// The year's profit as the balance sheet shows it: assets less liabilities (classes 1 and 2).
platform::Money balanceSheetProfit(platform::db::Connection& connection);

}  // namespace closing
