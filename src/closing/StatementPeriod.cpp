/*
 * Turns a year plus a month, quarter or half-year, or the stored booking-period texts, into
 * StatementPeriod ranges with their printed titles, and builds and checks the year box entries.
 * All dates come from QDate arithmetic and from the dd.MM.yyyy text format.
 */
#include "closing/StatementPeriod.h"

#include <array>

namespace closing {

namespace {

constexpr std::array<const char*, 12> kMonthNames{"Januar", "Februar", "März", "April", "Mai", "Juni",
                                                  "Juli", "August", "September", "Oktober", "November", "Dezember"};

// Surrounding spaces are dropped; any other malformed text gives an invalid date, which the
// callers test.
QDate storedDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

QString PeriodBuilder::monthName(int month, MonthSpelling spelling)
{
    if (month == 3 && spelling == MonthSpelling::Ascii)
        return QStringLiteral("Maerz");
    // at throws for a month outside 1 to 12 instead of reading past the table.
    return QString::fromUtf8(kMonthNames.at(static_cast<std::size_t>(month - 1)));
}

StatementPeriod PeriodBuilder::month(int year, int month, MonthSpelling spelling)
{
    const QDate first(year, month, 1);
    // The end is the first of the next month less one day, so a February in a leap year ends on
    // the 29th.
    return {first, first.addMonths(1).addDays(-1), monthName(month, spelling) + QLatin1Char(' ') + QString::number(year)};
}

StatementPeriod PeriodBuilder::quarter(int year, int quarter)
{
    // Quarter 3 starts in month (3 - 1) * 3 + 1 = 7; half-year 2 starts in month 7 as well.
    const QDate first(year, (quarter - 1) * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1),
            QString::number(quarter) + QStringLiteral(".Quartal ") + QString::number(year)};
}

StatementPeriod PeriodBuilder::halfYear(int year, int half)
{
    const QDate first(year, (half - 1) * 6 + 1, 1);
    return {first, first.addMonths(6).addDays(-1),
            QString::number(half) + QStringLiteral(".Halbjahr ") + QString::number(year)};
}

std::optional<StatementPeriod> PeriodBuilder::bookingPeriod(const QString& beginn, const QString& ende,
                                                            const QString& title)
{
    const QDate von = storedDate(beginn);
    const QDate bis = storedDate(ende);
    if (!von.isValid() || !bis.isValid())
        return std::nullopt;
    return StatementPeriod{von, bis, title};
}

QStringList PeriodBuilder::yearChoices(const QDate& today, const QString& periodeEnde)
{
    int last = today.year();
    const QDate ende = storedDate(periodeEnde);
    // An unreadable end is ignored, and today's year alone sets the last entry. With today in year
    // Y and the period ending in Y + 1, the list runs from 2000 to Y + 2.
    if (ende.isValid())
        last = std::max(last, ende.year());
    QStringList years;
    for (int year = 2000; year <= last + 1; ++year)
        years << QString::number(year);
    return years;
}

std::optional<int> PeriodBuilder::year(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // With these bounds, "999" and "10000" are refused.
    if (!ok || value < 1000 || value > 9999)
        return std::nullopt;
    return value;
}

}  // namespace closing
