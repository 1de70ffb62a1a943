/*
 * Tests the schedule functions directly on values, with no book behind them: the linear schedule
 * from value, purchase date, life and month-exact flag; the percentage schedule from value, start
 * year and rates once AddsUpToHundred accepts them; and Percent parsing. Each case compares the
 * rows in their described text form and then runs expectSound over them.
 */
#include "accounts/assets/DepreciationSchedule.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using accounts::Percent;
using accounts::ScheduleRow;
using platform::Money;

Money money(const char* text)
{
    // Parses a literal amount; the tests pass it only well-formed literals.
    return *Money::parse(QString::fromLatin1(text));
}

// "2015 1000.00 10" per row: year, amount, rate (rounded to 4 places for reading).
QStringList described(const std::vector<ScheduleRow>& rows)
{
    QStringList lines;
    for (const ScheduleRow& row : rows)
        lines << QStringLiteral("%1 %2 %3").arg(row.Jahr).arg(row.AfABetrag.toString()).arg(row.Abschreibung, 0, 'g', 6);
    return lines;
}

// What every schedule keeps: each row starts where the last ended, the amounts add up to the
// value, the last row ends at 0.00 and everything is in whole cents.
void expectSound(const std::vector<ScheduleRow>& rows, Money wert)
{
    // The ASSERT ends only this helper on an empty schedule; the calling test carries on.
    ASSERT_FALSE(rows.empty());
    Money sum;
    Money start = wert;
    for (const ScheduleRow& row : rows) {
        EXPECT_EQ(row.BuchwertAnfang, start) << row.Jahr;
        EXPECT_EQ(row.BuchwertEnde, row.BuchwertAnfang - row.AfABetrag) << row.Jahr;
        EXPECT_EQ(row.AfABetrag, row.AfABetrag.roundedToCents()) << row.Jahr;
        sum += row.AfABetrag;
        start = row.BuchwertEnde;
    }
    EXPECT_EQ(sum, wert);
    EXPECT_TRUE(rows.back().BuchwertEnde.isZero());
}

struct LinearCase {
    const char* name;
    const char* wert;
    QDate bought;
    int years;
    bool monatsgenau;
    QStringList expected;
};

class LinearSchedule : public testing::TestWithParam<LinearCase> {};

TEST_P(LinearSchedule, HasTheYearsAmountsAndRatesAndEndsAtZero)
{
    const LinearCase& c = GetParam();
    // The fields are passed as value, purchase date, life in years and month-exact flag.
    const auto rows = accounts::LinearSchedule({money(c.wert), c.bought, c.years, c.monatsgenau});
    EXPECT_EQ(described(rows), c.expected);
    expectSound(rows, money(c.wert));
}

// Examples: 10000 / 5 = 2000 a year; a purchase in August takes half, 1000, in the first year and
// the other 1000 in an extra year; month-exact April counts April to December, 9 / 12 × 2000 =
// 1500, leaving 500 for 2020; in OddCentHalvedToEven the last row is 1000 - 166.66 - 333.33 -
// 333.33 = 166.68.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearSchedule,
    testing::Values(
        LinearCase{"FirstHalfYear", "10000", QDate(2015, 3, 15), 5, false,
                   {"2015 2000.00 20", "2016 2000.00 20", "2017 2000.00 20", "2018 2000.00 20", "2019 2000.00 20"}},
        LinearCase{"SecondHalfYear", "10000", QDate(2015, 8, 15), 5, false,
                   {"2015 1000.00 10", "2016 2000.00 20", "2017 2000.00 20", "2018 2000.00 20", "2019 2000.00 20",
                    "2020 1000.00 10"}},
        LinearCase{"MonthExactApril", "10000", QDate(2015, 4, 15), 5, true,
                   {"2015 1500.00 15", "2016 2000.00 20", "2017 2000.00 20", "2018 2000.00 20", "2019 2000.00 20",
                    "2020 500.00 5"}},
        LinearCase{"MonthExactJanuaryEndsWithAZeroRow", "10000", QDate(2015, 1, 10), 5, true,
                   {"2015 2000.00 20", "2016 2000.00 20", "2017 2000.00 20", "2018 2000.00 20", "2019 2000.00 20",
                    "2020 0.00 0"}},
        // 333.33 a year; the last row takes the cent the division left.
        LinearCase{"ValueTheLifeDoesNotDivide", "1000", QDate(2015, 2, 1), 3, false,
                   {"2015 333.33 33.3333", "2016 333.33 33.3333", "2017 333.34 33.3333"}},
        // Half of 333.33 is 166.665, a tie that goes to the even cent.
        LinearCase{"OddCentHalvedToEven", "1000", QDate(2015, 7, 1), 3, false,
                   {"2015 166.66 16.6667", "2016 333.33 33.3333", "2017 333.33 33.3333", "2018 166.68 16.6667"}},
        LinearCase{"LifeOfOneYear", "500", QDate(2020, 5, 5), 1, false, {"2020 500.00 100"}},
        LinearCase{"LifeOfOneYearBoughtLate", "500", QDate(2020, 10, 5), 1, false, {"2020 250.00 50", "2021 250.00 50"}}),
    [](const testing::TestParamInfo<LinearCase>& info) { return info.param.name; });

struct PercentageCase {
    const char* name;
    const char* wert;
    QStringList rates;
    bool addsUp;
    QStringList expected;
};

class PercentageSchedule : public testing::TestWithParam<PercentageCase> {};

TEST_P(PercentageSchedule, AppliesEachRateToThePurchaseValue)
{
    const PercentageCase& c = GetParam();
    std::vector<Percent> rates;
    for (const QString& text : c.rates)
        rates.push_back(*Percent::parse(text));
    EXPECT_EQ(accounts::AddsUpToHundred(rates), c.addsUp);
    // A rate list that does not add up to 100 yields no schedule, so only the check is made.
    if (!c.addsUp)
        return;
    const auto rows = accounts::PercentageSchedule(money(c.wert), 2015, rates);
    EXPECT_EQ(described(rows), c.expected);
    expectSound(rows, money(c.wert));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentageSchedule,
    testing::Values(
        PercentageCase{"Hundred", "10000", {"50", "30", "20"}, true, {"2015 5000.00 50", "2016 3000.00 30", "2017 2000.00 20"}},
        PercentageCase{"NotHundred", "10000", {"50", "30", "30"}, false, {}},
        // 0.1 + 64.1 + 35.8 is 99.99999999999999 in binary floating point.
        PercentageCase{"DecimalsFloatingPointMisses", "1000", {"0.1", "64,1", "35.8"}, true,
                       {"2015 1.00 0.1", "2016 641.00 64.1", "2017 358.00 35.8"}},
        PercentageCase{"LastRateZero", "10000", {"60", "40", "0"}, true, {"2015 6000.00 60", "2016 4000.00 40", "2017 0.00 0"}},
        // 0.05 % of 10.00 is half a cent, a tie that goes to the even cent.
        PercentageCase{"HalfCentToEven", "10", {"0.05", "99.95"}, true, {"2015 0.00 0.05", "2016 10.00 99.95"}}),
    [](const testing::TestParamInfo<PercentageCase>& info) { return info.param.name; });

TEST(Percent, ReadsExactDecimalsAndRefusesOtherText)
{
    // The comma is read as a decimal point, and the value prints back with a point.
    EXPECT_EQ(Percent::parse(QStringLiteral("33,3"))->toString(), QStringLiteral("33.3"));
    EXPECT_EQ(Percent::fromDouble(12.5), *Percent::parse(QStringLiteral("12.5")));
    // Trailing letters and empty text both give no value.
    EXPECT_FALSE(Percent::parse(QStringLiteral("12a")));
    EXPECT_FALSE(Percent::parse(QString()));
}

}  // namespace
