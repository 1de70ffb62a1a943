/*
 * Pins down Money as an exact signed count of ten-thousandths held in 64 bits; the largest value
 * prints as 922337203685477.5807. Text and doubles enter through parse and fromDouble, which both
 * round half to even at four decimals. Rates apply through times, dividedBy, scaled and
 * inProportion, which compute exactly and round once. roundedToCents and the string forms take
 * amounts out. The error cases expect a MoneyError carrying a reason and the operation's name when
 * a result leaves the range, an input isn't finite or a divisor is zero.
 */
#include "platform/core/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using platform::Money;

namespace {

// Parses a literal for the tests. A text that fails is reported as a failure under its own text,
// and zero is returned so the calling test keeps running.
Money m(const char* text)
{
    const auto parsed = Money::parse(QString::fromLatin1(text));
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Money());
}

TEST(Money, ArithmeticIsExact)
{
    // Decimal texts are held exactly, so 0.1 + 0.2 gives 0.3000 rather than the binary sum, and
    // 100.00 - 100.0001 keeps the single ten-thousandth.
    EXPECT_EQ((m("0.1") + m("0.2")).toExactString(), "0.3000");
    EXPECT_EQ((m("100.00") - m("100.0001")).toExactString(), "-0.0001");
    EXPECT_EQ((m("12.3456") * 3).toExactString(), "37.0368");
    EXPECT_EQ((-m("5")).toExactString(), "-5.0000");
    EXPECT_LT(m("-0.0001"), Money());
    EXPECT_EQ(m("1'234.50"), m("1234.5"));
    EXPECT_TRUE(Money().isZero());
}

struct FromDoubleCase {
    double value;
    const char* expected;
};

class MoneyFromDouble : public ::testing::TestWithParam<FromDoubleCase> {};

TEST_P(MoneyFromDouble, RoundsHalfToEvenAtFourDecimals)
{
    EXPECT_EQ(Money::fromDouble(GetParam().value).toExactString(), GetParam().expected);
}

// Ties at the fifth decimal go to the even fourth: 2.00005 stays 2.0000 and 2.00015 becomes
// 2.0002, with negative values mirroring this.
INSTANTIATE_TEST_SUITE_P(Ties, MoneyFromDouble, ::testing::Values(
    FromDoubleCase{2.00005, "2.0000"},
    FromDoubleCase{-2.00005, "-2.0000"},
    FromDoubleCase{2.00015, "2.0002"},
    FromDoubleCase{-2.00015, "-2.0002"},
    FromDoubleCase{0.194986, "0.1950"},
    FromDoubleCase{1.23456789, "1.2346"},
    FromDoubleCase{1e-9, "0.0000"},
    FromDoubleCase{123456789.12345, "123456789.1234"},
    FromDoubleCase{0.1 + 0.2, "0.3000"}));

struct CentsCase {
    const char* value;
    const char* expected;
};

class MoneyCents : public ::testing::TestWithParam<CentsCase> {};

TEST_P(MoneyCents, RoundsHalfToEven)
{
    EXPECT_EQ(m(GetParam().value).roundedToCents().toExactString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ties, MoneyCents, ::testing::Values(
    CentsCase{"0.005", "0.0000"},
    CentsCase{"0.015", "0.0200"},
    CentsCase{"0.025", "0.0200"},
    CentsCase{"-0.015", "-0.0200"},
    CentsCase{"-0.005", "0.0000"},
    CentsCase{"0.0051", "0.0100"},
    CentsCase{"0.1950", "0.2000"},
    CentsCase{"7.6999", "7.7000"}));

TEST(Money, DoubleRoundingGoesThroughFourDecimalsFirst)
{
    // 0.194986 -> 0.1950 (four decimals) -> 0.20 (cents, tie to even); a direct round would give 0.19.
    EXPECT_EQ(Money::fromDouble(0.194986).roundedToCents().toString(), "0.20");
}

struct ScaleCase {
    const char* amount;
    double factor;
    double divisor;
    const char* expected;
};

class MoneyScale : public ::testing::TestWithParam<ScaleCase> {};

// scaled multiplies by factor and divides by divisor before rounding once. Example: 0.21 × 7.7 =
// 1.617, and 1.617 / 107.7 = 0.015013…, which gives 0.0150.
TEST_P(MoneyScale, IsExactThenHalfToEven)
{
    const auto& c = GetParam();
    EXPECT_EQ(m(c.amount).scaled(c.factor, c.divisor).toExactString(), c.expected);
}

// The expected 275.0000 for 250.00 × 1.1 requires the factor to count as the decimal 1.1, not as
// the nearest double.
INSTANTIATE_TEST_SUITE_P(Rates, MoneyScale, ::testing::Values(
    ScaleCase{"107.70", 7.7, 107.7, "7.7000"},
    ScaleCase{"0.21", 7.7, 107.7, "0.0150"},
    ScaleCase{"100", 8.1, 100, "8.1000"},
    ScaleCase{"0.0001", 1, 2, "0.0000"},      // 0.00005 tie -> even
    ScaleCase{"0.0003", 1, 2, "0.0002"},      // 0.00015 tie -> even
    ScaleCase{"-0.0003", 1, 2, "-0.0002"},
    ScaleCase{"1000", 1.0, 3.0, "333.3333"},
    ScaleCase{"250.00", 1.1, 1, "275.0000"}));   // 1.1 is not exact in binary

TEST(Money, TimesAndDividedBy)
{
    // times and dividedBy also land on four decimals: 92.35 / 0.9235 gives exactly 100, and 1 / 3
    // becomes 0.3333.
    EXPECT_EQ(m("100").times(0.9235).toExactString(), "92.3500");
    EXPECT_EQ(m("92.35").dividedBy(0.9235).toExactString(), "100.0000");
    EXPECT_EQ(m("1").dividedBy(3).toExactString(), "0.3333");
}

// Every way out of exact arithmetic is one typed error naming the step, never a wrapped value.
struct MoneyErrorCase {
    const char* name;
    std::function<Money()> compute;
    platform::MoneyError::Reason reason;
    const char* operation;
};

class MoneyErrors : public ::testing::TestWithParam<MoneyErrorCase> {};

// The error must come out of compute; reaching FAIL means the call returned a value. An exception
// of another type isn't caught here.
TEST_P(MoneyErrors, ThrowTypedErrorNamingTheStep)
{
    const MoneyErrorCase& c = GetParam();
    try {
        (void)c.compute();
        FAIL() << "no MoneyError";
    } catch (const platform::MoneyError& error) {
        EXPECT_EQ(error.reason(), c.reason);
        EXPECT_EQ(error.operation(), c.operation);
    }
}

// Raw unit limits, used to push sums, differences and negation just past the int64 range.
constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinUnits = std::numeric_limits<std::int64_t>::min();
using Reason = platform::MoneyError::Reason;

// Each case name becomes the test name, so a failure shows the step; gtest needs these names
// unique and made of letters, digits or underscores. Example: 10^12 whole × 10^6 is 10^22
// ten-thousandths, far above the int64 maximum of about 9.2 × 10^18. fromWhole(kMaxUnits / 1000)
// overflows because one whole is 10,000 units.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyErrors, ::testing::Values(
    MoneyErrorCase{"Sum", [] { return Money::fromUnits(kMaxUnits) + Money::fromUnits(1); }, Reason::OutOfRange, "+"},
    MoneyErrorCase{"AddAssign", [] { Money sum = Money::fromUnits(kMaxUnits); sum += Money::fromUnits(1); return sum; }, Reason::OutOfRange, "+"},
    MoneyErrorCase{"Difference", [] { return Money::fromUnits(kMinUnits) - Money::fromUnits(1); }, Reason::OutOfRange, "-"},
    MoneyErrorCase{"Negation", [] { return -Money::fromUnits(kMinUnits); }, Reason::OutOfRange, "-"},
    MoneyErrorCase{"Abs", [] { return Money::fromUnits(kMinUnits).abs(); }, Reason::OutOfRange, "-"},
    MoneyErrorCase{"Product", [] { return Money::fromWhole(1'000'000'000'000) * 1'000'000; }, Reason::OutOfRange, "*"},
    MoneyErrorCase{"FromWhole", [] { return Money::fromWhole(kMaxUnits / 1000); }, Reason::OutOfRange, "fromWhole"},
    MoneyErrorCase{"FromDoubleRange", [] { return Money::fromDouble(1e300); }, Reason::OutOfRange, "fromDouble"},
    MoneyErrorCase{"FromDoubleNaN", [] { return Money::fromDouble(std::nan("")); }, Reason::NotFinite, "fromDouble"},
    MoneyErrorCase{"TimesRange", [] { return Money::fromWhole(1'000'000'000'000).times(1e9); }, Reason::OutOfRange, "times"},
    // A rate so far out that exact arithmetic gives way to long double, beyond any 128-bit integer.
    MoneyErrorCase{"TimesFarBeyondEveryRange", [] { return Money::fromWhole(1'000'000'000).times(1e300); }, Reason::OutOfRange, "times"},
    MoneyErrorCase{"DividedByTheSmallestRate", [] { return Money::fromWhole(1'000'000).dividedBy(1e-300); }, Reason::OutOfRange, "dividedBy"},
    MoneyErrorCase{"TimesInfinity", [] { return Money::fromWhole(1).times(HUGE_VAL); }, Reason::NotFinite, "times"},
    MoneyErrorCase{"DivisionByZero", [] { return Money::fromWhole(1).dividedBy(0.0); }, Reason::DivisionByZero, "dividedBy"},
    MoneyErrorCase{"ScaledByZero", [] { return Money::fromWhole(1).scaled(8.1, 0.0); }, Reason::DivisionByZero, "scaled"},
    MoneyErrorCase{"InProportionOfNothing", [] { return Money::fromWhole(1).inProportion(Money::fromWhole(1), Money()); }, Reason::DivisionByZero, "inProportion"}),
    [](const ::testing::TestParamInfo<MoneyErrorCase>& info) { return std::string(info.param.name); });

// inProportion computes amount × part / whole exactly, then rounds half to even once at four
// decimals. Example: -1.54 × 2 / 3 = -1.02666…, which gives -1.0267.
TEST(Money, AShareInProportionToTwoAmountsIsExactThenHalfToEven)
{
    // 243.00 parked, 1,621.50 of 3,243.00 paid: exactly half; 1.62 * 0.05 / 1.08 = 0.075 stays at four decimals.
    EXPECT_EQ(m("243").inProportion(m("1621.50"), m("3243")).toExactString(), "121.5000");
    EXPECT_EQ(m("1.62").inProportion(m("0.05"), m("1.08")).toExactString(), "0.0750");
    EXPECT_EQ(m("100").inProportion(m("1"), m("3")).toExactString(), "33.3333");
    EXPECT_EQ(m("-1.54").inProportion(m("2"), m("3")).toExactString(), "-1.0267");
}

TEST(Money, AShareInCentsIsRoundedOnce)
{
    // 7,404.045049…: four decimals first would give 7,404.0450 and then 7,404.04.
    EXPECT_EQ(m("14808.08").inProportionInCents(m("7330.74"), m("14661.47")).toExactString(), "7404.0500");
    EXPECT_EQ(m("-14808.08").inProportionInCents(m("7330.74"), m("14661.47")).toExactString(), "-7404.0500");
    // 0.075 exactly: half to even.
    EXPECT_EQ(m("1.62").inProportionInCents(m("0.05"), m("1.08")).toExactString(), "0.0800");
    // 1.50 × 0.05 / 1.00 = 0.075 rounds up to the even 0.08, while 1.30 × 0.05 = 0.065 rounds down
    // to the even 0.06.
    EXPECT_EQ(m("1.50").inProportionInCents(m("0.05"), m("1.00")).toExactString(), "0.0800");
    EXPECT_EQ(m("1.30").inProportionInCents(m("0.05"), m("1.00")).toExactString(), "0.0600");
}

// Only steps past the limits throw. kMaxUnits - 1 plus one unit lands exactly on the maximum.
// Negating the maximum works, because only the int64 minimum has no positive counterpart.
TEST(Money, LargestAmountsStillAddUpExactly)
{
    const Money nearTop = Money::fromUnits(kMaxUnits - 1);
    EXPECT_EQ((nearTop + Money::fromUnits(1)).units(), kMaxUnits);
    EXPECT_EQ((-Money::fromUnits(kMaxUnits)).units(), -kMaxUnits);
}

struct ParseCase {
    const char* text;
    const char* expected;  // nullptr: refused
};

class MoneyParse : public ::testing::TestWithParam<ParseCase> {};

// A null expected text marks input that parse must refuse. Otherwise parse must succeed and print
// exactly that value.
TEST_P(MoneyParse, ReadsBookkeeperInput)
{
    const auto parsed = Money::parse(QString::fromUtf8(GetParam().text));
    if (GetParam().expected == nullptr) {
        EXPECT_FALSE(parsed.has_value()) << GetParam().text;
    } else {
        ASSERT_TRUE(parsed.has_value()) << GetParam().text;
        EXPECT_EQ(parsed->toExactString(), GetParam().expected);
    }
}

// Apostrophe or dot grouping, a comma decimal, a leading sign and outer spaces are accepted. A
// fifth decimal is rounded half to even, so 0.00005 reads as 0.0000 and 0.00015 as 0.0002. Twenty
// nines exceed the range and are refused.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyParse, ::testing::Values(
    ParseCase{"1234.5", "1234.5000"},
    ParseCase{"-1'234.50", "-1234.5000"},
    ParseCase{"1234,50", "1234.5000"},
    ParseCase{"1.234,50", "1234.5000"},
    ParseCase{"  12 ", "12.0000"},
    ParseCase{".5", "0.5000"},
    ParseCase{"0.00005", "0.0000"},
    ParseCase{"0.00015", "0.0002"},
    ParseCase{"+3", "3.0000"},
    ParseCase{"", nullptr},
    ParseCase{"abc", nullptr},
    ParseCase{"1.2.x", nullptr},
    ParseCase{"-", nullptr},
    ParseCase{"99999999999999999999", nullptr}));

// toString and toDisplayString round to cents half to even, and only the display form groups
// thousands with apostrophes. An amount under half a cent, like -0.004, prints as 0.00 with no
// sign.
TEST(Money, FormatsTwoDecimals)
{
    EXPECT_EQ(m("1234567.891").toString(), "1234567.89");
    EXPECT_EQ(m("1234567.895").toDisplayString(), "1'234'567.90");
    EXPECT_EQ(m("-0.004").toString(), "0.00");
    EXPECT_EQ(m("-1000").toDisplayString(), "-1'000.00");
    EXPECT_EQ(m("999").toDisplayString(), "999.00");
    EXPECT_EQ(m("0.05").toDisplayString(), "0.05");
    // The int64 limits printed digit for digit show four implied decimals and that formatting the
    // minimum doesn't overflow.
    EXPECT_EQ(Money::fromUnits(kMinUnits).toExactString(), "-922337203685477.5808");
    EXPECT_EQ(Money::fromUnits(kMaxUnits).toExactString(), "922337203685477.5807");
}

// toShortestString drops trailing zeros and a bare decimal point but keeps every non-zero decimal,
// so a third decimal survives.
TEST(Money, ShortestFormKeepsEveryDecimalItHolds)
{
    EXPECT_EQ(m("100.005").toShortestString(), "100.005");
    EXPECT_EQ(m("12.50").toShortestString(), "12.5");
    EXPECT_EQ(m("-3").toShortestString(), "-3");
    EXPECT_EQ(Money().toShortestString(), "0");
}

}  // namespace
