/*
 * Reads whole numbers and rates from a field's text, writes a rate back as text, and builds the
 * German message that names the field's caption when its text cannot be read.
 */
#include "platform/ui/NumberInput.h"

#include <QLocale>

#include <cmath>

namespace platform {

std::optional<int> parseInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> parseRate(const QString& text)
{
    bool ok = false;
    // Every comma becomes a point, so "5,5" reads as 5.5.
    const double value = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // A text that reads as infinity or NaN counts as unreadable.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString formatRate(double rate)
{
    // Shortest form that reads back as the same double: 5.5 gives "5.5", 0.1 gives "0.1".
    return QString::number(rate, 'g', QLocale::FloatingPointShortest);
}

QString integerErrorMessage(const QString& caption)
{
    return QStringLiteral("Bitte geben Sie bei \"%1\" eine ganze Zahl ein!").arg(caption);
}

QString rateErrorMessage(const QString& caption)
{
    return QStringLiteral("Bitte geben Sie bei \"%1\" eine Zahl ein, zum Beispiel 5.5!").arg(caption);
}

}  // namespace platform
