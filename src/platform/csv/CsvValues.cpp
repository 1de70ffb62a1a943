/*
 * Turns CSV field text into integers, amounts and dates, and guards text fields against being read
 * as spreadsheet formulas. Integers and dates are matched by anchored regular expressions that
 * allow blanks around the value. Amounts are left to Money::parse. guardedText and unguardedText
 * share formulaAfterApostrophes, so writing adds one apostrophe and reading removes one only where
 * a formula character still follows.
 */
#include "platform/csv/CsvValues.h"

#include <algorithm>

#include <QRegularExpression>

namespace platform::csv {
namespace {

bool isFormulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether the text starts with `apostrophes` or more "'" followed by a formula character.
bool formulaAfterApostrophes(const QString& text, int apostrophes)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    // For "''-5" with `apostrophes` 1, i stops at 2 on '-', so the result is true; for "Anmerkung"
    // with 0, 'A' is no formula start, so the result is false.
    return i >= apostrophes && i < text.size() && isFormulaStart(text[i]);
}

bool validTime(const QRegularExpressionMatch& match, int first)
{
    // With no time captured, the date alone decides.
    if (!match.hasCaptured(first))
        return true;
    const int hours = match.captured(first).toInt();
    const int minutes = match.captured(first + 1).toInt();
    // Seconds are optional, so "14:30" is checked as 14:30:00.
    const int seconds = match.hasCaptured(first + 2) ? match.captured(first + 2).toInt() : 0;
    return hours < 24 && minutes < 60 && seconds < 60;
}

}  // namespace

std::optional<std::int32_t> toInteger(const QString& text)
{
    // The ten-digit limit keeps every match within qint64, so only the int32 range check below can
    // reject it. For example, "9999999999" matches but is too large.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d{1,10})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<Money> toAmount(const QString& text)
{
    return Money::parse(text);
}

bool hasSubCentDigits(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The last '.' or ',' is taken as the decimal separator. For "12,3456" the decimals are
    // "3456", which is more than two digits; for "100.5000" trailing zeros shrink them to "5".
    const qsizetype separator = std::max(trimmed.lastIndexOf(QLatin1Char('.')), trimmed.lastIndexOf(QLatin1Char(',')));
    if (separator < 0)
        return false;
    QString decimals = trimmed.mid(separator + 1);
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return decimals.size() > 2;
}

std::optional<QDate> toDate(const QString& text)
{
    static const QString time = QStringLiteral("(?:(?:\\s+|T)(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,3})?)?)?\\s*$");
    static const QRegularExpression swiss(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})") + time);
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})") + time);
    QDate date;
    // Both patterns start their time captures at group 4. The Swiss form is tried first and
    // captures day, month and year in that order.
    if (const QRegularExpressionMatch m = swiss.match(text); m.hasMatch() && validTime(m, 4))
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch() && validTime(m, 4))
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // No match leaves the date default-constructed. An impossible date such as 31.2.2025 also
    // gives an invalid QDate, so both cases return nullopt.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString guardedText(const QString& text)
{
    return formulaAfterApostrophes(text, 0) ? QLatin1Char('\'') + text : text;
}

QString unguardedText(const QString& text)
{
    return formulaAfterApostrophes(text, 1) ? text.mid(1) : text;
}

}  // namespace platform::csv
