/*
 * Splits a net amount over the quantities of a distribution key in whole cents, rounding each
 * share half to even in 128-bit arithmetic. The last line absorbs the rounding remainder.
 */
#include "books/costs/CostKeyRule.h"

#include <numeric>

namespace books {
namespace {

// numerator / denominator rounded half to even; the denominator is positive.
std::int64_t roundedQuotient(__int128 numerator, __int128 denominator)
{
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    // C++ division truncates toward zero, so a negative numerator leaves a negative remainder.
    // Shifting turns this into floor division with 0 ≤ remainder < denominator. For example, -7 /
    // 2 gives -3 r -1, which becomes -4 r 1. Then twice = 2 equals the denominator and -4 is even,
    // so the result stays -4.
    if (remainder < 0) {
        quotient -= 1;
        remainder += denominator;
    }
    const __int128 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return static_cast<std::int64_t>(quotient);
}

}  // namespace

std::optional<std::vector<platform::Money>> CostKeyShares(platform::Money net, KeyQuantity gesamtMenge,
                                                          const std::vector<KeyQuantity>& mengen)
{
    if (mengen.empty() || gesamtMenge <= 0)
        return std::nullopt;
    // The quantities are summed in 128 bits so the total cannot overflow before it is compared.
    if (std::accumulate(mengen.begin(), mengen.end(), __int128{0}) != gesamtMenge)
        return std::nullopt;
    // The amount is rounded to cents first; dividing its units by 100 gives whole cents.
    const std::int64_t netCents = net.roundedToCents().units() / 100;
    std::vector<platform::Money> shares;
    shares.reserve(mengen.size());
    std::int64_t given = 0;
    // Every line but the last gets its rounded quotient; the last gets the remainder, so the
    // rounding differences never change the sum.
    for (std::size_t i = 0; i + 1 < mengen.size(); ++i) {
        const std::int64_t cents = roundedQuotient(__int128{netCents} * mengen[i], gesamtMenge);
        shares.push_back(platform::Money::fromCents(cents));
        given += cents;
    }
    shares.push_back(platform::Money::fromCents(netCents - given));
    return shares;
}

}  // namespace books
