#include "posting/ExchangeRateLookup.h"

#include <QLocale>

namespace posting {

using platform::Money;

ExchangeRateLookup::ExchangeRateLookup(platform::db::Connection& connection)
    : QryKurs(connection, QStringLiteral(
          "select first 1 AktuellerWechselKurs from Wechselkurs "
          "where AusgangsWaehrung starting with :Von and ZielWaehrung starting with :Nach "
          // Of the codes that start with the ones asked for, the shortest (the exact one) wins, so
          // "EU" never stands in for "EUR" while "EUR" has its own row.
          "order by char_length(AusgangsWaehrung), char_length(ZielWaehrung), AusgangsWaehrung, ZielWaehrung"))
{
}

std::optional<double> ExchangeRateLookup::rate(const QString& from, const QString& to)
{
    QryKurs.setString(QStringLiteral("Von"), from).setString(QStringLiteral("Nach"), to).execute();
    const platform::db::ClosingRows closing(QryKurs);
    std::optional<double> found;
    if (QryKurs.next() && !QryKurs.isNull(0))
        found = QryKurs.getDouble(0);
    return found;
}

std::optional<ExchangeRate> ExchangeRateLookup::find(const QString& baseCurrency, const QString& foreignCurrency)
{
    // An empty code would match every row by prefix.
    if (baseCurrency.isEmpty() || foreignCurrency.isEmpty())
        return std::nullopt;
    if (const auto direct = rate(baseCurrency, foreignCurrency); direct && *direct != 0.0)
        return ExchangeRate{*direct, false};
    if (const auto reverse = rate(foreignCurrency, baseCurrency); reverse && *reverse != 0.0)
        return ExchangeRate{*reverse, true};
    return std::nullopt;
}

std::optional<Conversion> ExchangeRateLookup::convert(Money foreign, const QString& baseCurrency,
                                                      const QString& foreignCurrency)
{
    const auto found = find(baseCurrency, foreignCurrency);
    if (!found)
        return std::nullopt;
    return Conversion{found->Kurs(), found->toBase(foreign)};
}

ExchangeRate ExchangeRate::ofKurs(double kurs)
{
    // The shortest rate whose reciprocal is `kurs` to the last bit, where it is shorter than `kurs`.
    const qsizetype own = QString::number(kurs, 'g', QLocale::FloatingPointShortest).size();
    for (int precision = 1; precision < own; ++precision) {
        const double stored = QString::number(1.0 / kurs, 'g', precision).toDouble();
        if (stored > 0.0 && 1.0 / stored == kurs)
            return {stored, true};
    }
    return {kurs, false};
}

}  // namespace posting
