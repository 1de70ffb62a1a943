#include "closing/LedgerSums.h"

namespace closing {

LedgerSums::LedgerSums(platform::db::Connection& connection)
    : QryPeriodSums(connection, QStringLiteral(
          "Select Konto_Nr, coalesce(sum(SollBasis), 0) as SummeSoll, coalesce(sum(HabenBasis), 0) as SummeHaben,"
          " coalesce(sum(SHBasis), 0) as SummeBasis, coalesce(sum(SH), 0) as SummeFW"
          " from KontoPosition where BelegDatum >= :Von and BelegDatum <= :Bis group by Konto_Nr"))
{
}

std::map<int, AccountSums> LedgerSums::read(const QDate& von, const QDate& bis)
{
    std::map<int, AccountSums> sums;
    QryPeriodSums.setDate(QStringLiteral("Von"), von).setDate(QStringLiteral("Bis"), bis).execute();
    while (QryPeriodSums.next()) {
        sums[static_cast<int>(QryPeriodSums.getInt(0))] =
            AccountSums{QryPeriodSums.getMoney(1), QryPeriodSums.getMoney(2), QryPeriodSums.getMoney(3),
                        QryPeriodSums.getMoney(4)};
    }
    return sums;
}

}  // namespace closing
