#include "closing/PriorYearValues.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <array>
#include <memory>

namespace closing {
namespace {

using platform::db::Statement;

// The month columns are the only column names this writer puts into SQL.
constexpr const auto& kMonthColumns = kPriorMonthColumns;

QDate firstDay(int year) { return QDate(year, 1, 1); }
QDate lastDay(int year) { return QDate(year, 12, 31); }

}  // namespace

bool hasLedgerRowsIn(platform::db::Connection& source, int year)
{
    Statement query(source, QStringLiteral("select first 1 1 from KontoPosition where BelegDatum between :Von and :Bis"));
    query.setDate(QStringLiteral("Von"), firstDay(year));
    query.setDate(QStringLiteral("Bis"), lastDay(year));
    query.execute();
    const platform::db::ClosingRows closing(query);
    return query.next();
}

void writePriorYearValues(platform::db::Connection& source, platform::db::Connection& target, int year)
{
    QString zeros;
    for (const char* column : kMonthColumns)
        zeros += QStringLiteral("%1%2 = 0").arg(zeros.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(column));
    target.execute(QStringLiteral("update Konto set ") + zeros);
    // QryUpdERSum: the income statement's work columns start again from these values.
    target.execute(QStringLiteral(
        "update Konto set SummeBasisMonat = 0, SummeBasisMonatPM = 0, SummeFWMonat = 0, SummeBasisMonatKum = 0, "
        "PSummeBasisMonat = 0, PSummeBasisMonatKum = 0, BasisMonatDiff = 0, BasisMonatKumDiff = 0"));

    std::array<std::unique_ptr<Statement>, 12> QrySetMonthSaldos;
    for (std::size_t month = 0; month < kMonthColumns.size(); ++month) {
        QrySetMonthSaldos[month] = std::make_unique<Statement>(
            target, QStringLiteral("update Konto set %1 = :SumMonth where Konto_Nr = :Konto_Nr")
                        .arg(QLatin1String(kMonthColumns[month])));
    }
    // One pass over the year: the sums per account and calendar month.
    Statement QryAllMonthSaldos(
        source, QStringLiteral("select Konto_Nr, extract(month from BelegDatum), sum(SHBasis) from KontoPosition "
                               "where BelegDatum between :Von and :Bis group by Konto_Nr, extract(month from BelegDatum)"));
    QryAllMonthSaldos.setDate(QStringLiteral("Von"), firstDay(year));
    QryAllMonthSaldos.setDate(QStringLiteral("Bis"), lastDay(year));
    QryAllMonthSaldos.execute();
    const platform::db::ClosingRows closing(QryAllMonthSaldos);
    while (QryAllMonthSaldos.next()) {
        Statement& update = *QrySetMonthSaldos[static_cast<std::size_t>(QryAllMonthSaldos.getInt(1) - 1)];
        update.setMoney(QStringLiteral("SumMonth"), QryAllMonthSaldos.getMoney(2).roundedToCents());
        update.setInt(QStringLiteral("Konto_Nr"), QryAllMonthSaldos.getInt(0));
        update.execute();
    }
}

bool CalcVorInNewYear(platform::db::Connection& source, platform::db::Connection& target, int year)
{
    if (!hasLedgerRowsIn(source, year))
        return false;
    platform::db::TransactionGuard transaction(target);
    writePriorYearValues(source, target, year);
    transaction.commit();
    return true;
}

}  // namespace closing
