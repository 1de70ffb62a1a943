/*
 * Runs one date-bounded sum over KontoPosition, grouped by account, and maps each account number
 * to its four sums. The statement is prepared once and rebound on every read.
 */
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
    // Both bounds are inclusive, e.g. the 1st to the 31st covers all of January.
    QryPeriodSums.setDate(QStringLiteral("Von"), von).setDate(QStringLiteral("Bis"), bis).execute();
    while (QryPeriodSums.next()) {
        // An account with no ledger rows in the range is absent from the map rather than present
        // with zeros.
        sums[static_cast<int>(QryPeriodSums.getInt(QStringLiteral("Konto_Nr")))] =
            AccountSums{QryPeriodSums.getMoney(QStringLiteral("SummeSoll")),
                        QryPeriodSums.getMoney(QStringLiteral("SummeHaben")),
                        QryPeriodSums.getMoney(QStringLiteral("SummeBasis")),
                        QryPeriodSums.getMoney(QStringLiteral("SummeFW"))};
    }
    return sums;
}

}  // namespace closing
