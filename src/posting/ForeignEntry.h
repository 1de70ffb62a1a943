#pragma once

#include "posting/PostingInput.h"

#include "platform/core/Money.h"

#include <QString>

#include <optional>

namespace platform {
class Prompts;
}

namespace posting {

class ExchangeRateLookup;

// A foreign amount entered and valued at the rate of the table: its base amount and rate, or why
// it has none (said to the user: no rate, too large, a database error that leaves it unconverted).
struct ValuedForeign {
    ForeignAmount state = ForeignAmount::Unconverted;
    std::optional<platform::Money> BasisBetrag;   // set when converted
    double Kurs = 0.0;
};

ValuedForeign ValueForeignAmount(ExchangeRateLookup& rates, platform::Prompts& prompts, platform::Money foreign,
                                 const QString& baseCurrency, const QString& foreignCurrency);

}  // namespace posting
