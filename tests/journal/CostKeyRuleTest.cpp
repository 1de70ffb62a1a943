// The shares of a distribution key as a pure function: cents, half to even, the last line
// taking the rest, and the keys that cannot distribute.

#include "support/Amount.h"

#include "books/costs/CostKeyRule.h"

#include <gtest/gtest.h>

namespace {

using books::CostKeyShares;
using books::KeyQuantity;
using testsupport::m;

// Converts a whole quantity to KeyQuantity with four decimals: q(3) = 30000, which is how 3'0000
// and 1'5000 (1.5) are written below.
constexpr KeyQuantity q(int whole)
{
    return KeyQuantity{whole} * 10000;
}

struct SharesCase {
    const char* name;
    const char* net;
    KeyQuantity total;
    std::vector<KeyQuantity> mengen;
    std::vector<const char*> shares;  // empty: refused
};

class Shares : public testing::TestWithParam<SharesCase> {};

TEST_P(Shares, AddUpToTheNetOrRefuse)
{
    const SharesCase& c = GetParam();
    // Returns no value when the key cannot distribute, otherwise one share per quantity line.
    const auto shares = CostKeyShares(m(c.net), c.total, c.mengen);
    if (c.shares.empty()) {
        EXPECT_FALSE(shares.has_value());
        return;
    }
    ASSERT_TRUE(shares.has_value());
    std::vector<platform::Money> expected;
    for (const char* share : c.shares)
        expected.push_back(m(share));
    EXPECT_EQ(*shares, expected);
}

// Percent: 1234.55 × 60 % = 740.73, and the last line takes 1234.55 − 740.73 = 493.82.
// NetOfFourDecimals: 99.9075 is first taken to cents, 99.91; half of it is 49.955, rounded half to
// even to 49.96, and the rest is 49.95. HalfToEven: 0.025 becomes 0.02, and the rest is 0.03. A
// key is refused when its total is zero, it has no lines, or its quantities fall short of or
// exceed the total.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shares,
    testing::Values(SharesCase{"Thirds", "100.00", q(3), {q(1), q(1), q(1)}, {"33.33", "33.33", "33.34"}},
                    SharesCase{"Percent", "1234.55", q(100), {q(60), q(40)}, {"740.73", "493.82"}},
                    SharesCase{"NetOfFourDecimals", "99.9075", q(2), {q(1), q(1)}, {"49.96", "49.95"}},
                    SharesCase{"HalfToEven", "0.05", q(2), {q(1), q(1)}, {"0.02", "0.03"}},
                    SharesCase{"Reversal", "-100.00", q(3), {q(1), q(1), q(1)}, {"-33.33", "-33.33", "-33.34"}},
                    SharesCase{"FractionalQuantities", "10.00", 3'0000, {1'5000, 1'5000}, {"5.00", "5.00"}},
                    SharesCase{"TotalZero", "100.00", 0, {q(1)}, {}},
                    SharesCase{"NoLines", "100.00", q(100), {}, {}},
                    SharesCase{"QuantitiesShort", "100.00", q(100), {q(60)}, {}},
                    SharesCase{"QuantitiesOver", "100.00", q(100), {q(60), q(50)}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
