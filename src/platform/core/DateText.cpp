/*
 * Formats dates as day, month and year separated by dots and parses that form back strictly. parse
 * needs a four-digit year, while parseTyped also takes two digits, meaning the years 2000 to 2099.
 */
#include "platform/core/DateText.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace platform::DateText {

QString format(const QDate& date)
{
    // An invalid date formats as an empty string; day and month are padded to two digits, the year
    // to four.
    if (!date.isValid())
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// Day, month and year digits separated by dots; the year has `yearDigits` (4, or 2 for 2000 to 2099).
std::optional<QDate> parseDigits(const QString& text, std::initializer_list<qsizetype> yearDigits)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // Day and month need one or two characters, and the year's length must be one of the allowed
    // ones, so a three-digit year always fails.
    if (parts.size() != 3 || std::find(yearDigits.begin(), yearDigits.end(), parts[2].size()) == yearDigits.end()
        || parts[0].isEmpty() || parts[1].isEmpty() || parts[0].size() > 2 || parts[1].size() > 2)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        for (QChar c : parts[i]) {
            // isDigit also accepts digits of other scripts; those lie above '9', so only ASCII
            // digits pass.
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
        }
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A two-digit year nn means 20nn; QDate then rejects impossible days such as the 31st of a
    // 30-day month.
    const int year = parts[2].size() == 2 ? 2000 + values[2] : values[2];
    const QDate date(year, values[1], values[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

std::optional<QDate> parse(const QString& text)
{
    return parseDigits(text, {4});
}

std::optional<QDate> parseTyped(const QString& text)
{
    return parseDigits(text, {2, 4});
}

}  // namespace platform::DateText
