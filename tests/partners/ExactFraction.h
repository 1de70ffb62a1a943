#pragma once

#include "platform/core/Money.h"

#include <compare>
#include <cstdint>
#include <stdexcept>

namespace partnertests {

// An exact rational number over 128-bit integers, kept in lowest terms with a positive
// denominator: a random run's model works out every share and every rounding from it on its own,
// rounding to cents once, where a figure is booked.
//
//     ExactFraction::of(1'281.00) * ExactFraction::of(640.50) / ExactFraction::of(1'281.00) == 640.50
//     (ExactFraction::of(0.25) / 2).inCents() == 0.12   (half to even)
class ExactFraction {
public:
    using Int = __int128;

    constexpr ExactFraction() = default;
    constexpr ExactFraction(std::int64_t whole) : numerator_(whole) {}  // NOLINT: a whole number is a fraction
    ExactFraction(Int numerator, Int denominator) : numerator_(numerator), denominator_(denominator)
    {
        if (denominator_ == 0)
            throw std::domain_error("a fraction over 0");
        normalise();
    }
    // An amount of money exactly: its ten-thousandths over 10'000.
    static ExactFraction of(platform::Money amount)
    {
        return ExactFraction(amount.units(), platform::Money::kUnitsPerWhole);
    }

    bool isZero() const { return numerator_ == 0; }
    bool isNegative() const { return numerator_ < 0; }
    ExactFraction abs() const { return ExactFraction(numerator_ < 0 ? -numerator_ : numerator_, denominator_); }

    ExactFraction operator-() const { return ExactFraction(-numerator_, denominator_); }
    ExactFraction operator+(const ExactFraction& other) const
    {
        return ExactFraction(numerator_ * other.denominator_ + other.numerator_ * denominator_,
                             denominator_ * other.denominator_);
    }
    ExactFraction operator-(const ExactFraction& other) const { return *this + -other; }
    ExactFraction operator*(const ExactFraction& other) const
    {
        // Crosswise first, so that the products stay small.
        const Int a = gcd(numerator_, other.denominator_);
        const Int b = gcd(other.numerator_, denominator_);
        return ExactFraction((numerator_ / a) * (other.numerator_ / b), (denominator_ / b) * (other.denominator_ / a));
    }
    ExactFraction operator/(const ExactFraction& other) const
    {
        if (other.numerator_ == 0)
            throw std::domain_error("a division by 0");
        return *this * ExactFraction(other.denominator_, other.numerator_);
    }
    ExactFraction& operator+=(const ExactFraction& other) { return *this = *this + other; }
    ExactFraction& operator-=(const ExactFraction& other) { return *this = *this - other; }

    bool operator==(const ExactFraction& other) const
    {
        return numerator_ == other.numerator_ && denominator_ == other.denominator_;
    }
    std::strong_ordering operator<=>(const ExactFraction& other) const
    {
        const Int left = numerator_ * other.denominator_;
        const Int right = other.numerator_ * denominator_;
        return left < right ? std::strong_ordering::less
                            : left > right ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    // Rounded to whole cents, half to even.
    platform::Money inCents() const
    {
        const Int hundredths = numerator_ * 100;
        Int cents = hundredths / denominator_;
        Int rest = hundredths % denominator_;
        if (rest < 0) {
            // Floor division: the rest between 0 and the denominator.
            cents -= 1;
            rest += denominator_;
        }
        const Int twice = rest * 2;
        if (twice > denominator_ || (twice == denominator_ && cents % 2 != 0))
            cents += 1;
        return platform::Money::fromCents(static_cast<std::int64_t>(cents));
    }

private:
    static Int gcd(Int a, Int b)
    {
        if (a < 0)
            a = -a;
        if (b < 0)
            b = -b;
        while (b != 0) {
            const Int r = a % b;
            a = b;
            b = r;
        }
        return a == 0 ? 1 : a;
    }
    void normalise()
    {
        if (denominator_ < 0) {
            numerator_ = -numerator_;
            denominator_ = -denominator_;
        }
        const Int divisor = gcd(numerator_, denominator_);
        numerator_ /= divisor;
        denominator_ /= divisor;
    }

    Int numerator_ = 0;
    Int denominator_ = 1;
};

}  // namespace partnertests
