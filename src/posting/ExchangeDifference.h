#pragma once

#include "posting/ExchangeRateLookup.h"

#include "platform/core/Money.h"

#include <QString>

#include <optional>

namespace platform {
class Prompts;
}

namespace posting {

// What `Berechne_Kursdifferenz` works out for one open item.
struct KursDifferenz {
    platform::Money Differenz;          // new base value − old, in cents; 0 within ±0.01
    double AktKurs = 0.0;               // units of foreign currency per unit of base currency
    double KursDiff_Prozent = 0.0;      // the difference in percent of the old base value
};

// The exchange difference of an open item in foreign currency: its amount in its currency at
// today's rate (the rate rule of `ExchangeRateLookup`) against the base value it was booked at,
// both rounded to cents. A difference of one cent either way is not worth a booking and gives 0;
// the percentage is still taken from it, so a caller scaling a discount by it sees the real drift.
// When the old base value rounds to 0 the percentage is 0.
//
// Base CHF, EUR 1'000.00 booked at 1'085.00 CHF, row CHF -> EUR 0.9300:
// new value 1'000.00 / 0.93 = 1'075.2688 -> 1'075.27 CHF, Differenz -9.73 (a loss on a debtor),
// KursDiff_Prozent -9.73 / 1'085.00 × 100 = -0.8968 %, AktKurs 0.93.
//
// Without a rate it says "Wechselkurs ist nicht in Tabelle enthalten!" and returns 0 with the
// given `AktKurs` unchanged.
class ExchangeDifference {
public:
    ExchangeDifference(platform::db::Connection& connection, platform::Prompts& prompts);

    // `betrag` the item's open amount in `waehrung`, `basisBetrag` its open amount in `basisWaehrung`.
    KursDifferenz Berechne_Kursdifferenz(platform::Money betrag, platform::Money basisBetrag, const QString& waehrung,
                                         const QString& basisWaehrung, double aktKurs);
    // The same without a word: nullopt without a rate, for a caller that decides what to say.
    std::optional<KursDifferenz> compute(platform::Money betrag, platform::Money basisBetrag, const QString& waehrung,
                                         const QString& basisWaehrung);
    // The same at a booking's own rate (foreign units per base unit, see ExchangeRate::ofKurs)
    // instead of today's: a payment that brings its base amount values the item at its rate.
    static KursDifferenz atKurs(platform::Money betrag, platform::Money basisBetrag, double kurs);

private:
    ExchangeRateLookup rates_;
    platform::Prompts& prompts_;
};

}  // namespace posting
