/*
 * Computes depreciation schedules and exact percentages. LinearSchedule and PercentageSchedule
 * work out each year's amount in whole cents through centsOf and hand it to a ScheduleBuilder. The
 * builder caps each amount at what is left, chains each row's end value into the next row's start,
 * and on closing gives the last row the remaining book value. Percent keeps rates as integer
 * billionths, and its text form is the way to and from doubles.
 */
#include "accounts/assets/DepreciationSchedule.h"

#include <QRegularExpression>

#include <cmath>

namespace accounts {

using platform::Money;

namespace {

// value × numerator / denominator, rounded half to even to whole cents in one exact step: scaling
// the count of ten-thousandths by 1 / 100 more leaves the count of cents.
Money centsOf(Money value, std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t unitsPerCent = Money::kUnitsPerWhole / 100;
    // For 10000.00 over 3 years the call is value × 1 / (3 × unitsPerCent); the result's unit
    // count is 333333.33…, rounded to 333333, which fromCents reads as 3333.33.
    const Money cents = value.scaled(static_cast<double>(numerator), static_cast<double>(denominator * unitsPerCent));
    return Money::fromCents(cents.units());
}

// No row books more than the value left on the asset.
Money cappedTo(Money amount, Money left)
{
    // An amount of the other sign than what is left, or larger in size, is replaced by all that is
    // left: with 150.00 left, an amount of 200.00 books 150.00; once 0.00 is left, a positive
    // amount books 0.00.
    if (left.isNegative() != amount.isNegative() || amount.abs() > left.abs())
        return left;
    return amount;
}

struct ScheduleBuilder {
    Money left;
    std::vector<ScheduleRow> rows;

    void add(int jahr, Money amount, double rate)
    {
        const Money booked = cappedTo(amount, left);
        rows.push_back({jahr, left, rate, booked, left - booked});
        left -= booked;
    }
    // The last row books whatever the rounded amounts left, so the schedule ends at 0.00.
    std::vector<ScheduleRow> closed()
    {
        // Overwriting the last amount also takes the cents lost to rounding: 10000.00 over 3 years
        // books 3333.33 twice, and the last row, starting at 3333.34, books all of it.
        if (!rows.empty()) {
            ScheduleRow& last = rows.back();
            last.AfABetrag = last.BuchwertAnfang;
            last.BuchwertEnde = Money();
        }
        return std::move(rows);
    }
};

}  // namespace

std::optional<Percent> Percent::parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(-?)(\d{1,9})(?:[.,](\d{0,9}))?\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Right-padding turns the fraction into billionths: "12,5" gives 12 × 1000000000 + 500000000
    // units.
    const QString fraction = match.captured(3).leftJustified(9, QLatin1Char('0'));
    const std::int64_t units = match.captured(2).toLongLong() * kUnitsPerPercent + fraction.toLongLong();
    return Percent(match.captured(1).isEmpty() ? units : -units);
}

Percent Percent::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Percent();
    // Nine fixed decimals make 33.3 the text "33.300000000", which parses to exactly 33.3; more
    // than nine integer digits don't match and give zero.
    const QString shortest = QString::number(value, 'f', 9);
    return parse(shortest).value_or(Percent());
}

double Percent::toDouble() const
{
    return toString().toDouble();
}

QString Percent::toString() const
{
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    // Trailing zeros of the nine-digit fraction are dropped: 12500000000 units print as "12.5",
    // and a whole number prints with no point.
    QString fraction = QString::number(magnitude % kUnitsPerPercent).rightJustified(9, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = (units_ < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / kUnitsPerPercent);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

std::vector<ScheduleRow> LinearSchedule(const LinearTerms& terms)
{
    const int n = terms.Nutzungsdauer;
    if (n < 1)
        return {};
    const int y = terms.AnschaffungsDatum.year();
    const int m = terms.AnschaffungsDatum.month();
    const Money yearly = centsOf(terms.Wert, 1, n);
    const double rate = 100.0 / n;

    Money first = yearly;
    double firstRate = rate;
    Money last;
    double lastRate = 0.0;
    // Month-exact wins over the half-year rule; in both cases the part not taken in the purchase
    // year goes to year y + n.
    const bool extraYear = terms.monatsgenau || m >= 7;
    if (terms.monatsgenau) {
        // 12000.00 over 4 years, bought in March: yearly 3000.00, first year 3000.00 × 10 / 12 =
        // 2500.00, extra year 3000.00 × 2 / 12 = 500.00; bought in January, the extra year books
        // only what rounding left.
        first = centsOf(yearly, 13 - m, 12);
        firstRate = rate * (13 - m) / 12;
        last = centsOf(yearly, m - 1, 12);
        lastRate = rate * (m - 1) / 12;
    } else if (m >= 7) {
        first = centsOf(yearly, 1, 2);
        firstRate = rate / 2;
        last = first;
        lastRate = firstRate;
    }

    ScheduleBuilder schedule{terms.Wert, {}};
    schedule.add(y, first, firstRate);
    for (int i = 1; i < n; ++i)
        schedule.add(y + i, yearly, rate);
    if (extraYear)
        schedule.add(y + n, last, lastRate);
    return schedule.closed();
}

bool AddsUpToHundred(const std::vector<Percent>& rates)
{
    Percent sum;
    for (const Percent& rate : rates)
        sum = sum + rate;
    return sum == *Percent::parse(QStringLiteral("100"));
}

std::vector<ScheduleRow> PercentageSchedule(Money wert, int firstYear, const std::vector<Percent>& rates)
{
    ScheduleBuilder schedule{wert, {}};
    int jahr = firstYear;
    for (const Percent& rate : rates)
        schedule.add(jahr++, centsOf(wert, rate.units(), 100 * Percent::kUnitsPerPercent), rate.toDouble());
    return schedule.closed();
}

}  // namespace accounts
