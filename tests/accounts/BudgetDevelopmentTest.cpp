// The development of budget months: end value, linear and compounding percentages, refusals.

#include "accounts/ledger/BudgetDevelopment.h"

#include "support/Amount.h"

#include <gtest/gtest.h>

namespace {

using accounts::BudgetDevelopment;
using accounts::DevelopmentRule;
using testsupport::m;

// One development case: the rule, the start, end and percent as decimal strings, and the twelve
// expected months.
struct DevelopmentCase {
    const char* name;
    DevelopmentRule rule;
    const char* start;
    const char* end;
    const char* percent;
    std::array<const char*, 12> months;
};

class DevelopmentTest : public testing::TestWithParam<DevelopmentCase> {};

// A valid case must not be refused, and every month must match to the cent. The message names the
// failing month as 1 to 12.
TEST_P(DevelopmentTest, GivesTheMonthsRoundedToCents)
{
    const DevelopmentCase& c = GetParam();
    const BudgetDevelopment development{c.rule, m(c.start), m(c.end), m(c.percent)};
    ASSERT_TRUE(development.refusal().isEmpty());
    const accounts::MonthValues months = development.months();
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(months[k], m(c.months[k])) << "month " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, DevelopmentTest,
    testing::Values(
        // December misses the end value by eleven times the step's rounding.
        DevelopmentCase{"end_value_missed_by_step_rounding", DevelopmentRule::EndValue, "1000.00", "2000.00", "0",
                        {"1000.00", "1090.91", "1181.82", "1272.73", "1363.64", "1454.55", "1545.46", "1636.37",
                         "1727.28", "1818.19", "1909.10", "2000.01"}},
        DevelopmentCase{"end_value_falling", DevelopmentRule::EndValue, "500.00", "390.00", "0",
                        {"500.00", "490.00", "480.00", "470.00", "460.00", "450.00", "440.00", "430.00", "420.00",
                         "410.00", "400.00", "390.00"}},
        DevelopmentCase{"linear_percentage", DevelopmentRule::Percentage, "1000.00", "0", "10",
                        {"1000.00", "1100.00", "1200.00", "1300.00", "1400.00", "1500.00", "1600.00", "1700.00",
                         "1800.00", "1900.00", "2000.00", "2100.00"}},
        // 10 % of 1000.25 is 100.025: half a cent goes to the even cent.
        DevelopmentCase{"increment_of_half_a_cent", DevelopmentRule::Percentage, "1000.25", "0", "10",
                        {"1000.25", "1100.27", "1200.29", "1300.31", "1400.33", "1500.35", "1600.37", "1700.39",
                         "1800.41", "1900.43", "2000.45", "2100.47"}},
        DevelopmentCase{"exponential_percentage", DevelopmentRule::ExponentialPercentage, "1000.00", "0", "10",
                        {"1000.00", "1100.00", "1210.00", "1331.00", "1464.10", "1610.51", "1771.56", "1948.72",
                         "2143.59", "2357.95", "2593.75", "2853.13"}}),
    [](const testing::TestParamInfo<DevelopmentCase>& info) { return std::string(info.param.name); });

// The end-value rule is refused when the start or the end is 0, even with a percent given. Both
// percentage rules are refused when the percent is 0, even with an end value given.
TEST(DevelopmentRefusal, NamesTheMissingValue)
{
    struct Case {
        DevelopmentRule rule;
        const char* start;
        const char* end;
        const char* percent;
        QString message;
    };
    const Case cases[] = {
        {DevelopmentRule::EndValue, "0", "2000.00", "10", BudgetDevelopment::BothValuesMessage},
        {DevelopmentRule::EndValue, "1000.00", "0", "10", BudgetDevelopment::BothValuesMessage},
        {DevelopmentRule::Percentage, "1000.00", "2000.00", "0", BudgetDevelopment::PercentMessage},
        {DevelopmentRule::ExponentialPercentage, "1000.00", "0", "0", BudgetDevelopment::PercentMessage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BudgetDevelopment({c.rule, m(c.start), m(c.end), m(c.percent)}).refusal(), c.message);
}

}  // namespace
