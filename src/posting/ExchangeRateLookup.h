#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

namespace posting {

// A foreign amount converted into the base currency.
struct Conversion {
    double Kurs = 0.0;                  // units of foreign currency per unit of base currency
    platform::Money BasisBetrag;
};

// A rate as the table holds it for a pair of base and foreign currency: stored as (base, foreign),
// one base unit buys `stored` foreign units; stored as (foreign, base), the reverse.
//
// Row CHF -> EUR 0.92: 100.00 EUR is 108.6957 CHF. Row EUR -> CHF 1.08: 100.00 EUR is 108.0000 CHF.
struct ExchangeRate {
    // The rates the table holds, in either direction: it shows eight decimals, so the smallest
    // rate is 0.00000001 and the largest its reciprocal.
    static constexpr double kSmallest = 1e-8;
    static constexpr double kLargest = 1e8;
    // A finite rate within those bounds (a NaN is not).
    static bool holds(double rate) { return rate >= kSmallest && rate <= kLargest; }

    double stored = 0.0;
    bool reverse = false;

    // Units of foreign currency per unit of base currency.
    double Kurs() const { return reverse ? 1.0 / stored : stored; }
    // The rate a journal row keeps as `Kurs`, read back as the table row it came from: where a
    // shorter decimal rate has it as its reciprocal, a (foreign, base) row. Kurs 1 / 1.08 is the
    // row EUR -> CHF 1.08, so 100.00 EUR is 108.0000 CHF again, as it was converted.
    static ExchangeRate ofKurs(double kurs);
    // A foreign amount in base currency, with four decimals.
    platform::Money toBase(platform::Money foreign) const
    {
        return reverse ? foreign.times(stored) : foreign.dividedBy(stored);
    }
};

// Converts foreign amounts at the rates of table `Wechselkurs`. A pair is located as the program
// always located it: currency codes match by prefix, the pair (base, foreign) first, then the
// reverse pair with the reciprocal rate. Where several rows match, the shortest codes win (the
// exact pair before a longer code that starts with it), then the codes in order. The lookups are
// prepared once and reused. The base amount keeps four decimals; the posting rounds it to cents.
//
// Base CHF, row CHF -> EUR 0.92: 100.00 EUR gives Kurs 0.92 and 108.6957 CHF.
// Row EUR -> CHF 1.08 only: 100.00 EUR gives Kurs 1 / 1.08 and 108.0000 CHF.
class ExchangeRateLookup {
public:
    explicit ExchangeRateLookup(platform::db::Connection& connection);

    // nullopt when neither pair is in the table.
    std::optional<Conversion> convert(platform::Money foreign, const QString& baseCurrency, const QString& foreignCurrency);
    // The rate a conversion between the two currencies takes; nullopt when neither pair is in the table.
    std::optional<ExchangeRate> find(const QString& baseCurrency, const QString& foreignCurrency);

private:
    std::optional<double> rate(const QString& from, const QString& to);

    platform::db::Statement QryKurs;
};

}  // namespace posting
