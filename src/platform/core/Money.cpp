/*
 * Exact money arithmetic on a 64-bit count of ten-thousandths, with 128-bit integers for
 * everything in between. A double rate is first turned by toDecimal into a mantissa and a power of
 * ten taken from its shortest decimal text. scaleUnits then multiplies and divides integers and
 * rounds once, half to even, through divideHalfEven, and toUnits throws when a result leaves the
 * 64-bit range. Parsing builds the same kind of mantissa from typed digits and reuses
 * shiftDecimal, and all text output goes through formatUnits.
 */
#include "platform/core/Money.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

using Int128 = __int128;

// Checked products are refused at or beyond 2^126 in either sign, so any accepted result can still
// be multiplied by ten without leaving Int128.
constexpr Int128 kInt128Max = (static_cast<Int128>(1) << 126);  // headroom for one more x10

// A finite double read as its shortest decimal form: mantissa * 10^exponent.
struct Decimal {
    Int128 mantissa = 0;
    int exponent = 0;
};

// Throws NotFinite for NaN and infinities. std::to_chars without a precision writes the shortest
// text that reads back as the same double, so 7.7 gives "7.7e+00": digits "77", one fraction
// digit, exponent 0 - 1 = -1, i.e. {77, -1}. A double carries at most 17 significant digits, so
// the mantissa always fits.
Decimal toDecimal(double value, const char* operation)
{
    if (!std::isfinite(value))
        throw MoneyError(MoneyError::Reason::NotFinite, operation);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    // Form: [-]d[.ddd]e[+-]xx
    const auto ePos = text.find('e');
    std::string digits;
    bool negative = false;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < ePos; ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            afterPoint = true;
        } else {
            digits.push_back(c);
            if (afterPoint)
                ++fractionDigits;
        }
    }
    Decimal decimal;
    for (char c : digits)
        decimal.mantissa = decimal.mantissa * 10 + (c - '0');
    if (negative)
        decimal.mantissa = -decimal.mantissa;
    // The written exponent places the point after the first digit; each digit after the point
    // lowers it by one more.
    decimal.exponent = std::stoi(text.substr(ePos + 1)) - fractionDigits;
    return decimal;
}

// Fails on Int128 overflow and also on any result that reaches 2^126 in magnitude.
bool multiplyChecked(Int128 a, Int128 b, Int128& out)
{
    return !__builtin_mul_overflow(a, b, &out) && out < kInt128Max && out > -kInt128Max;
}

bool powerOfTen(int exponent, Int128& out)
{
    // Refused above 10^36. shiftDecimal and scaleUnits each decide what a refusal means for them.
    if (exponent < 0 || exponent > 36)
        return false;
    out = 1;
    for (int i = 0; i < exponent; ++i)
        out *= 10;
    return true;
}

// num / den rounded half to even; den != 0.
Int128 divideHalfEven(Int128 num, Int128 den)
{
    // With a positive divisor the remainder takes the numerator's sign, so one comparison covers
    // both signs: 25/10 -> 2, 35/10 -> 4, -25/10 -> -2, -35/10 -> -4.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Int128 quotient = num / den;
    Int128 remainder = num % den;
    if (remainder != 0) {
        const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
        const int direction = num < 0 ? -1 : 1;
        // More than half rounds away from zero. Exactly half moves only an odd truncated quotient,
        // away from zero, to its even neighbour.
        if (twice > den || (twice == den && (quotient % 2 != 0)))
            quotient += direction;
    }
    return quotient;
}

std::int64_t toUnits(Int128 value, const char* operation)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        throw MoneyError(MoneyError::Reason::OutOfRange, operation);
    return static_cast<std::int64_t>(value);
}

// value * 10^shift, rounded half to even when shift < 0.
bool shiftDecimal(Int128 value, int shift, Int128& out)
{
    Int128 power;
    if (shift >= 0)
        return powerOfTen(shift, power) && multiplyChecked(value, power, out);
    // A mantissa of at most 30 digits (parse) or 17 (a double), divided by more than 10^36, rounds
    // to 0 in any case.
    if (!powerOfTen(-shift, power)) {
        out = 0;  // far below a ten-thousandth
        return true;
    }
    out = divideHalfEven(value, power);
    return true;
}

// units * (numerator / denominator) for two decimals, exact where the range allows.
std::int64_t scaleUnits(std::int64_t units, const Decimal& factor, const Decimal& divisor, const char* operation)
{
    // Only the divisor's mantissa is checked; a zero factor goes through and gives 0.
    if (divisor.mantissa == 0)
        throw MoneyError(MoneyError::Reason::DivisionByZero, operation);
    Int128 numerator;
    // The exact path computes units*factor.mantissa over divisor.mantissa. The exponent difference
    // goes onto the numerator when it is >= 0 and onto the denominator when it is < 0, so there is
    // one division and one rounding. For 1077000 units times 7.7: 1077000 * 77 = 82929000,
    // exponent -1, denominator 10, giving 8292900 units (829.29). Any overflow on the way falls
    // through to the long double path.
    if (multiplyChecked(units, factor.mantissa, numerator)) {
        const int exponent = factor.exponent - divisor.exponent;
        Int128 power;
        if (exponent >= 0) {
            Int128 shifted;
            if (powerOfTen(exponent, power) && multiplyChecked(numerator, power, shifted))
                return toUnits(divideHalfEven(shifted, divisor.mantissa), operation);
        } else if (powerOfTen(-exponent, power)) {
            Int128 denominator;
            if (multiplyChecked(divisor.mantissa, power, denominator))
                return toUnits(divideHalfEven(numerator, denominator), operation);
        }
    }
    // Rates far outside any bookkeeping range: long double is the best we can do.
    const long double value = static_cast<long double>(units)
        * (static_cast<long double>(factor.mantissa) * std::pow(10.0L, factor.exponent))
        / (static_cast<long double>(divisor.mantissa) * std::pow(10.0L, divisor.exponent));
    // Checked before the conversion: a long double beyond the range of Int128 has no defined value.
    const long double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || std::fabs(rounded) > static_cast<long double>(std::numeric_limits<std::int64_t>::max()))
        throw MoneyError(MoneyError::Reason::OutOfRange, operation);
    return toUnits(static_cast<Int128>(rounded), operation);
}

// The neutral factor or divisor for times and dividedBy.
const Decimal kOne{1, 0};

QString formatUnits(std::int64_t units, int decimals, bool grouped)
{
    const bool negative = units < 0;
    // The magnitude is taken as -(units + 1) + 1 in unsigned arithmetic, so the most negative
    // int64 gets a magnitude without signed overflow.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
    std::uint64_t whole = magnitude / Money::kUnitsPerWhole;
    std::uint64_t fraction = magnitude % Money::kUnitsPerWhole;
    // With fewer than four decimals, trailing digits are cut off, not rounded. toString and
    // toDisplayString pass amounts already rounded to cents, so they lose nothing here.
    for (int i = decimals; i < 4; ++i)
        fraction /= 10;
    // Written from the last digit backwards into one buffer: grids format every amount they
    // show or key, so this stays free of temporary strings.
    char buffer[40];
    // 40 bytes hold the longest output: 19 digits, 6 separators, the point, 4 decimals and a sign.
    char* const end = buffer + sizeof buffer;
    char* first = end;
    for (int i = 0; i < decimals; ++i) {
        *--first = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    if (decimals > 0)
        *--first = '.';
    int digits = 0;
    // The do-while writes at least one digit, so a zero whole part gives "0". An apostrophe goes
    // before every third digit: 1234567 -> 1'234'567.
    do {
        if (grouped && digits > 0 && digits % 3 == 0)
            *--first = '\'';
        *--first = static_cast<char>('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    if (negative)
        *--first = '-';
    return QString::fromLatin1(first, end - first);
}

}  // namespace

Money Money::fromDouble(double value)
{
    // For 2.00005, toDecimal gives {200005, -5}. The shift of -1 divides by ten and hits a tie at
    // 20000.5, which stays at the even 20000 units.
    const Decimal decimal = toDecimal(value, "fromDouble");
    Int128 units;
    if (!shiftDecimal(decimal.mantissa, decimal.exponent + 4, units))
        throw MoneyError(MoneyError::Reason::OutOfRange, "fromDouble");
    return Money(toUnits(units, "fromDouble"));
}

std::optional<Money> Money::parse(const QString& text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    // Spaces, apostrophes and U+2019 are dropped anywhere in the text, not only between groups of
    // three.
    for (QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('\'') || c == QChar(0x2019))
            continue;
        cleaned.append(c);
    }
    if (cleaned.isEmpty())
        return std::nullopt;

    bool negative = false;
    if (cleaned.front() == QLatin1Char('-') || cleaned.front() == QLatin1Char('+')) {
        negative = cleaned.front() == QLatin1Char('-');
        cleaned.remove(0, 1);
    }
    // The last '.' or ',' is the decimal separator; earlier ones group thousands.
    const qsizetype decimalPos = std::max(cleaned.lastIndexOf(QLatin1Char('.')), cleaned.lastIndexOf(QLatin1Char(',')));
    QString wholePart = decimalPos >= 0 ? cleaned.left(decimalPos) : cleaned;
    const QString fractionPart = decimalPos >= 0 ? cleaned.mid(decimalPos + 1) : QString();
    // Separators left in the whole part are removed wherever they stand, so "1.2.3" reads as 12.3.
    wholePart.remove(QLatin1Char('.'));
    wholePart.remove(QLatin1Char(','));
    if (wholePart.isEmpty() && fractionPart.isEmpty())
        return std::nullopt;

    Int128 mantissa = 0;
    int digitCount = 0;
    for (const QString* part : {static_cast<const QString*>(&wholePart), &fractionPart}) {
        for (QChar c : *part) {
            // isDigit also accepts non-ASCII digits; the > '9' test keeps only '0' to '9'. The
            // 30-digit cap keeps the mantissa well inside Int128.
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
            if (++digitCount > 30)
                return std::nullopt;
            mantissa = mantissa * 10 + (c.unicode() - '0');
        }
    }
    Int128 units;
    // "-1'234.50" gives mantissa 123450 with two fraction digits, shifted by 2 to -12345000 units.
    // Six fraction digits shift by -2 and round half to even.
    if (!shiftDecimal(negative ? -mantissa : mantissa, 4 - static_cast<int>(fractionPart.size()), units))
        return std::nullopt;
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Money(static_cast<std::int64_t>(units));
}

Money Money::roundedToCents() const
{
    // Rounds units/100 to whole cents, then multiplies back to units. toUnits throws only when the
    // rounded cents leave the int64 range at its very ends.
    return Money(toUnits(divideHalfEven(units_, 100) * 100, "roundedToCents"));
}

Money Money::times(double factor) const
{
    return Money(scaleUnits(units_, toDecimal(factor, "times"), kOne, "times"));
}

Money Money::dividedBy(double divisor) const
{
    return Money(scaleUnits(units_, kOne, toDecimal(divisor, "dividedBy"), "dividedBy"));
}

Money Money::scaled(double factor, double divisor) const
{
    return Money(scaleUnits(units_, toDecimal(factor, "scaled"), toDecimal(divisor, "scaled"), "scaled"));
}

Money Money::inProportion(Money part, Money whole) const
{
    // Part and whole enter as integer decimals with exponent 0, so the ratio is exact; a zero
    // whole throws DivisionByZero.
    return Money(scaleUnits(units_, Decimal{part.units_, 0}, Decimal{whole.units_, 0}, "inProportion"));
}

Money Money::inProportionInCents(Money part, Money whole) const
{
    // A hundred units make a cent: the whole taken a hundred times gives cents, rounded once.
    const std::int64_t cents = scaleUnits(units_, Decimal{part.units_, 0}, Decimal{whole.units_, 2}, "inProportionInCents");
    return Money(toUnits(static_cast<Int128>(cents) * 100, "inProportionInCents"));
}

QString Money::toString() const
{
    // Rounded before formatting, because formatUnits would cut the extra decimals off instead of
    // rounding them.
    return formatUnits(roundedToCents().units_, 2, false);
}

QString Money::toDisplayString() const
{
    return formatUnits(roundedToCents().units_, 2, true);
}

QString Money::toExactString() const
{
    return formatUnits(units_, 4, false);
}

QString Money::toShortestString() const
{
    QString text = toExactString();
    // Works on all four decimals: "-3.0000" becomes "-3" and "0.0000" becomes "0".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

}  // namespace platform
