#include "closing/VatMethodFigures.h"

#include "books/datamodule/VatCodeStore.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <map>
#include <vector>

namespace closing {

using platform::Money;

namespace {

const QString kFirstSaldoRate = QStringLiteral("321");
const QString kNormalRateLine = QStringLiteral("303");

// The rate lines of the effective form, those at the rates since 2024 first.
const std::vector<int>& rateLines()
{
    static const std::vector<int> lines{303, 313, 343, 302, 312, 342};
    return lines;
}

}  // namespace

QString VatMethodFigures::saldoFigureOf(const QString& figure)
{
    const QString trimmed = figure.trimmed();
    const int number = trimmed.toInt();
    if (std::find(rateLines().begin(), rateLines().end(), number) != rateLines().end())
        return kFirstSaldoRate;
    if (number == 382)
        return QStringLiteral("383");
    return trimmed;
}

QString VatMethodFigures::effektivFigureOf(const QString& figure, std::optional<Money> codeRate, const QDate& von)
{
    const QString trimmed = figure.trimmed();
    if (trimmed != kFirstSaldoRate && trimmed != QLatin1String("331"))
        return trimmed;
    if (codeRate) {
        for (int line : rateLines())
            if (vatLineRate(line, von) == *codeRate)
                return QString::number(line);
    }
    return kNormalRateLine;
}

int VatMethodFigures::mapChart(VatMethod method, books::ChartType chart, const QDate& von)
{
    std::map<QString, Money> codeRates;
    if (method == VatMethod::Effektiv)
        for (const books::MwStRow& code : books::VatCodeStore(connection_).readMwSt(chart))
            codeRates[code.Code] = Money::fromDouble(code.MwSt_Prozent);

    platform::db::Statement accounts(
        connection_, QStringLiteral("select Konto_Nr, Kennzahl, MwSt_Satz from Konto where Konto_Nr <> 0"));
    std::map<int, QString> moved;
    accounts.execute();
    while (accounts.next()) {
        const QString figure = accounts.getString(1);
        QString mapped;
        if (method == VatMethod::Saldo) {
            mapped = saldoFigureOf(figure);
        } else {
            const auto rate = codeRates.find(accounts.getString(2).trimmed());
            mapped = effektivFigureOf(figure, rate == codeRates.end() ? std::nullopt : std::optional<Money>(rate->second),
                                      von);
        }
        if (mapped != figure.trimmed())
            moved[static_cast<int>(accounts.getInt(0))] = mapped;
    }
    platform::db::Statement update(connection_,
                                   QStringLiteral("update Konto set Kennzahl = :Kennzahl where Konto_Nr = :Konto_Nr"));
    for (const auto& [kontoNr, figure] : moved)
        update.setString(QStringLiteral("Kennzahl"), figure).setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    return static_cast<int>(moved.size());
}

}  // namespace closing
