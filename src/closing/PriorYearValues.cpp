#include "closing/PriorYearValues.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace closing {
namespace {

using platform::db::Statement;

// The month columns are the only column names this writer puts into SQL.
constexpr const auto& kMonthColumns = kPriorMonthColumns;

QDate firstDay(int year) { return QDate(year, 1, 1); }
QDate lastDay(int year) { return QDate(year, 12, 31); }

// An account's movements of January to December.
using MonthSums = std::array<platform::Money, 12>;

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
    // One pass over the year: the sums per account and calendar month.
    std::map<std::int64_t, MonthSums> sums;
    {
        Statement QryAllMonthSaldos(
            source, QStringLiteral("select Konto_Nr, extract(month from BelegDatum), sum(SHBasis) from KontoPosition "
                                   "where BelegDatum between :Von and :Bis group by Konto_Nr, extract(month from BelegDatum)"));
        QryAllMonthSaldos.setDate(QStringLiteral("Von"), firstDay(year));
        QryAllMonthSaldos.setDate(QStringLiteral("Bis"), lastDay(year));
        QryAllMonthSaldos.execute();
        const platform::db::ClosingRows closing(QryAllMonthSaldos);
        while (QryAllMonthSaldos.next()) {
            const auto month = static_cast<std::size_t>(QryAllMonthSaldos.getInt(1) - 1);
            sums[QryAllMonthSaldos.getInt(0)][month] = QryAllMonthSaldos.getMoney(2).roundedToCents();
        }
    }

    // Every account row is updated once: with forced writes a second update of a row in the same
    // transaction writes a page to the disk at once, which made one statement per account and month
    // cost a synchronous write each. Accounts without rows in a month get 0; the income statement's
    // work columns (QryUpdERSum) start again from these values.
    QStringList assignments;
    for (const char* column : kMonthColumns)
        assignments << QStringLiteral("%1 = :%1").arg(QLatin1String(column));
    Statement QrySetMonthSaldos(target, QStringLiteral(
        "update Konto set %1, SummeBasisMonat = 0, SummeBasisMonatPM = 0, SummeFWMonat = 0, SummeBasisMonatKum = 0, "
        "PSummeBasisMonat = 0, PSummeBasisMonatKum = 0, BasisMonatDiff = 0, BasisMonatKumDiff = 0 "
        "where Konto_Nr = :Konto_Nr").arg(assignments.join(QStringLiteral(", "))));
    std::vector<std::int64_t> accounts;
    {
        Statement QryAccounts(target, QStringLiteral("select distinct Konto_Nr from Konto"));
        QryAccounts.execute();
        const platform::db::ClosingRows closing(QryAccounts);
        while (QryAccounts.next())
            accounts.push_back(QryAccounts.getInt(0));
    }
    static const MonthSums none{};
    for (const std::int64_t kontoNr : accounts) {
        const auto found = sums.find(kontoNr);
        const MonthSums& months = found == sums.end() ? none : found->second;
        for (std::size_t month = 0; month < kMonthColumns.size(); ++month)
            QrySetMonthSaldos.setMoney(QLatin1String(kMonthColumns[month]), months[month]);
        QrySetMonthSaldos.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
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
