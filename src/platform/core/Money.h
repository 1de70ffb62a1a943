#pragma once

#include "platform/core/MoneyError.h"

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

// An exact amount of money: a 64-bit count of ten-thousandths (four decimal places).
//
// Money never comes from or goes through `double` implicitly. Scaling by a rate (a VAT
// percentage, an exchange rate) is exact decimal arithmetic on the rate's shortest decimal
// form, rounded half to even to four decimals:
//
//     Money::fromUnits(1077000).times(7.7).dividedBy(107.7)  ==  Money::parse("7.7000")
//
// Amounts shown to the bookkeeper have two decimals; `roundedToCents()` rounds half to even
// on the stored four decimals (0.1950 -> 0.20, 0.0050 -> 0.00, 0.0150 -> 0.02).
//
// Nothing wraps around: a result outside the range, a rate that is not a finite number and a
// division by zero throw `MoneyError`.
class Money {
public:
    static constexpr std::int64_t kUnitsPerWhole = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromWhole(std::int64_t whole) { return Money(multiply(whole, kUnitsPerWhole, "fromWhole")); }
    static constexpr Money fromCents(std::int64_t cents) { return Money(multiply(cents, 100, "fromCents")); }

    // A value computed in floating point, rounded half to even at four decimals.
    // The double is read as its shortest decimal form, so 2.00005 is a tie (-> 2.0000).
    static Money fromDouble(double value);

    // Parses "1234.5", "-1'234.50", "1234,50", "  12 ". More than four decimals round half to even.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kUnitsPerWhole; }

    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    constexpr Money abs() const { return units_ < 0 ? -*this : *this; }

    // Half to even at two decimals; the result keeps the four-decimal scale.
    Money roundedToCents() const;

    // Exact scaling by a rate, rounded half to even to four decimals.
    Money times(double factor) const;
    Money dividedBy(double divisor) const;
    // this * factor / divisor in one exact step (no intermediate rounding).
    Money scaled(double factor, double divisor) const;
    // this * part / whole, exact, for a share in proportion to two amounts:
    // Money(100.00).inProportion(Money(25.00), Money(200.00)) == 12.50.
    Money inProportion(Money part, Money whole) const;
    // The same rounded once to cents, half to even: rounding to four decimals first could make a
    // half cent of what lies beside it.
    // Money(14'808.08).inProportionInCents(Money(7'330.74), Money(14'661.47)) == 7'404.05 (7'404.04505…).
    Money inProportionInCents(Money part, Money whole) const;

    // "1234.50": two decimals (rounded half to even), '.' as separator, no grouping.
    QString toString() const;
    // "1'234.50": two decimals with the Swiss thousands separator, for display.
    QString toDisplayString() const;
    // "1234.5678": all four decimals, for storage in text and exact comparisons in tests.
    QString toExactString() const;
    // "12.5", "100.005", "-3": every decimal it holds and no more, '.' as separator, no grouping.
    QString toShortestString() const;

    constexpr Money operator-() const { return Money(subtract(0, units_, "-")); }
    constexpr Money operator+(Money other) const { return Money(add(units_, other.units_, "+")); }
    constexpr Money operator-(Money other) const { return Money(subtract(units_, other.units_, "-")); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr Money operator*(std::int64_t n) const { return Money(multiply(units_, n, "*")); }

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t units) : units_(units) {}

    static constexpr std::int64_t inRange(bool overflowed, std::int64_t units, const char* operation)
    {
        if (overflowed)
            throw MoneyError(MoneyError::Reason::OutOfRange, operation);
        return units;
    }
    static constexpr std::int64_t add(std::int64_t a, std::int64_t b, const char* operation)
    {
        std::int64_t sum = 0;
        const bool overflowed = __builtin_add_overflow(a, b, &sum);
        return inRange(overflowed, sum, operation);
    }
    static constexpr std::int64_t subtract(std::int64_t a, std::int64_t b, const char* operation)
    {
        std::int64_t difference = 0;
        const bool overflowed = __builtin_sub_overflow(a, b, &difference);
        return inRange(overflowed, difference, operation);
    }
    static constexpr std::int64_t multiply(std::int64_t a, std::int64_t b, const char* operation)
    {
        std::int64_t product = 0;
        const bool overflowed = __builtin_mul_overflow(a, b, &product);
        return inRange(overflowed, product, operation);
    }

    std::int64_t units_ = 0;
};

}  // namespace platform
