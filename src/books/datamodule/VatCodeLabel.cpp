/*
 * Builds the text shown for a VAT code from its code, description, rate and Netto flag, adding the
 * rate and the inkl./exkl. marker only where the description lacks them.
 */
#include "books/datamodule/VatCodeLabel.h"

#include "books/datamodule/DataRows.h"
#include "platform/core/Money.h"
#include "platform/core/NoneMarker.h"

#include <QRegularExpression>
#include <QStringList>

namespace books {

namespace {

// Whether the text names `rate` as a percentage ("8.1 %", "8,10%").
bool namesRate(const QString& text, platform::Money rate)
{
    // Matches a number with an optional dot or comma fraction before a percent sign. Every match
    // is parsed and compared with the rate, so any one matching figure is enough.
    static const QRegularExpression percent(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*%"));
    for (auto match = percent.globalMatch(text); match.hasNext();) {
        const auto named = platform::Money::parse(match.next().captured(1));
        if (named && *named == rate)
            return true;
    }
    return false;
}

}  // namespace

QString VatCodeLabel(const MwStRow& code)
{
    QString description = platform::NoneMarker::fromStored(code.Beschreibung).trimmed();
    if (description == code.Code.trimmed())
        description.clear();
    const platform::Money rate = platform::Money::fromDouble(code.MwSt_Prozent);
    QStringList parts;
    if (!description.isEmpty())
        parts << description;
    if (!namesRate(description, rate))
        parts << rate.toShortestString() + QStringLiteral(" %");
    if (!description.contains(QLatin1String("(inkl.)")) && !description.contains(QLatin1String("(exkl.)")))
        parts << (code.Netto == 1 ? QStringLiteral("(exkl.)") : QStringLiteral("(inkl.)"));
    return code.Code + QStringLiteral("  ") + parts.join(QLatin1Char(' '));
}

}  // namespace books
