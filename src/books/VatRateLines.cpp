/*
 * Looks up Swiss VAT rates in three date tables kept newest first, each rate in tenths of a
 * percent, and maps figures of the effective return onto them. A figure's leading digits choose
 * the table, and its last digit chooses the rates before or since 2024. The text overloads trim
 * the figure and refuse anything that is not an integer.
 */
#include "books/VatRateLines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace books {

using platform::Money;

namespace {

struct RateFrom {
    QDate from;
    std::int64_t tenths;
};

// Returns the first entry whose start day is on or before `day`, which works only because each
// table is ordered newest first. A day before the oldest entry gets a default-constructed Money.
Money rateOn(const std::vector<RateFrom>& rates, const QDate& day)
{
    for (const RateFrom& rate : rates)
        if (day >= rate.from)
            return Money::fromUnits(rate.tenths * 1000);
    return Money();
}

// Newest first.
const std::vector<RateFrom>& normalRates()
{
    static const std::vector<RateFrom> rates{{QDate(2024, 1, 1), 81}, {QDate(2018, 1, 1), 77}, {QDate(2011, 1, 1), 80},
                                             {QDate(2001, 1, 1), 76}, {QDate(1999, 1, 1), 75}};
    return rates;
}

const std::vector<RateFrom>& reducedRates()
{
    static const std::vector<RateFrom> rates{
        {QDate(2024, 1, 1), 26}, {QDate(2011, 1, 1), 25}, {QDate(2001, 1, 1), 24}, {QDate(1999, 1, 1), 23}};
    return rates;
}

const std::vector<RateFrom>& accommodationRates()
{
    static const std::vector<RateFrom> rates{{QDate(2024, 1, 1), 38}, {QDate(2018, 1, 1), 37}, {QDate(2011, 1, 1), 38},
                                             {QDate(2001, 1, 1), 36}, {QDate(1999, 1, 1), 35}};
    return rates;
}

}  // namespace

Money swissNormalRate(const QDate& day)
{
    return rateOn(normalRates(), day);
}

std::optional<Money> vatLineRate(int figure, const QDate& von)
{
    const std::vector<RateFrom>* rates = nullptr;
    // Dividing by 10 drops the last digit: 313 / 10 == 31 picks the reduced table, and 3035 / 10
    // == 303 matches no case.
    switch (figure / 10) {
    case 30: case 38: rates = &normalRates(); break;
    case 31: rates = &reducedRates(); break;
    case 34: rates = &accommodationRates(); break;
    default: return std::nullopt;
    }
    const QDate since2024(2024, 1, 1);
    switch (figure % 10) {
    case 2: return rateOn(*rates, std::min(von, since2024.addDays(-1)));
    // For 313 with `von` 01.04.2025 the later day is kept, which gives 2.6. Any `von` before 2024
    // is moved up to 01.01.2024.
    case 3: return rateOn(*rates, std::max(von, since2024));
    default: return std::nullopt;
    }
}

std::optional<Money> vatLineRate(const QString& figure, const QDate& von)
{
    bool number = false;
    const int value = figure.trimmed().toInt(&number);
    if (!number)
        return std::nullopt;
    return vatLineRate(value, von);
}

bool declaresWithoutTax(const QString& figure)
{
    bool number = false;
    const int value = figure.trimmed().toInt(&number);
    return number && (value == 220 || value == 221 || value == 225 || value == 230);
}

}  // namespace books
