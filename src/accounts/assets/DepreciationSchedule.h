#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace accounts {

// How an asset's schedule is computed (`Abschreibungsmethode`).
enum class Abschreibungsmethode { Linear = 0, Prozentual = 1 };

// A percentage as an exact decimal (billionths of a percent), so that rates the bookkeeper
// enters add up exactly: 33.3 + 33.3 + 33.4 is 100, although the three doubles are not.
class Percent {
public:
    static constexpr std::int64_t kUnitsPerPercent = 1'000'000'000;

    constexpr Percent() = default;
    // "12.5", "12,5", " 7 "; none for anything else or more than nine decimals.
    static std::optional<Percent> parse(const QString& text);
    // A rate stored as a double, read to nine decimals.
    static Percent fromDouble(double value);

    std::int64_t units() const { return units_; }
    double toDouble() const;
    QString toString() const;
    bool isZero() const { return units_ == 0; }

    Percent operator+(Percent other) const { return Percent(units_ + other.units_); }
    auto operator<=>(const Percent&) const = default;

private:
    constexpr explicit Percent(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

// One year of a schedule (a row of `Abschreibungen` before it has keys).
struct ScheduleRow {
    int Jahr = 0;
    platform::Money BuchwertAnfang;
    double Abschreibung = 0.0;          // rate of the year in percent of the purchase value
    platform::Money AfABetrag;
    platform::Money BuchwertEnde;
};

// What a linear schedule is computed from.
struct LinearTerms {
    platform::Money Wert;
    QDate AnschaffungsDatum;
    int Nutzungsdauer = 0;
    bool monatsgenau = false;           // month-exact depreciation in the purchase year
};

// The linear schedule: the yearly amount A = W / n and rate R = 100 / n; the purchase year takes
// A × (13 − M) / 12 month-exact, A / 2 when bought in the second half-year, else A; month-exact
// or bought in the second half-year adds one year for the rest. Amounts are in cents, half to
// even; the last row takes the remaining book value, so the amounts add up to W and end at 0.00.
//
//     10000.00, 5 years, bought 15.08.2015:  2015 1000.00 (10 %), 2016–2019 2000.00 (20 %),
//                                            2020 1000.00 (10 %), end 0.00
std::vector<ScheduleRow> LinearSchedule(const LinearTerms& terms);

// True when the rates add up to exactly 100.
bool AddsUpToHundred(const std::vector<Percent>& rates);

// The schedule from yearly rates, the first for the purchase year: each amount is W × p / 100 in
// cents, half to even, of the purchase value; the last row takes the remaining book value.
//
//     10000.00 at 50, 30, 20 from 2015:  5000.00, 3000.00, 2000.00, end 0.00
std::vector<ScheduleRow> PercentageSchedule(platform::Money wert, int firstYear, const std::vector<Percent>& rates);

}  // namespace accounts
