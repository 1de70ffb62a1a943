/*
 * Two closing queries on the Konto table. readEquityAccounts lists accounts selected by category
 * range and flags, in number order. balanceSheetProfit nets the balances of columns 1 and 2.
 */
#include "closing/EquityAccounts.h"

#include "platform/db/Statement.h"

namespace closing {

std::vector<EquityAccount> readEquityAccounts(platform::db::Connection& connection)
{
    // Account number 0 is left out even when it meets every other condition.
    platform::db::Statement QryEKKontos(
        connection, QStringLiteral("select Konto_Nr, Name from Konto where Kategorie between 211 and 215 "
                                   "and Kurs_Konto <> 'Passiv' and MwSt_Konto <> 'Mehrwertsteuer' "
                                   "and Fremdwaehrung = 'e' and Konto_Nr <> 0 order by Konto_Nr"));
    QryEKKontos.execute();
    const platform::db::ClosingRows closing(QryEKKontos);
    std::vector<EquityAccount> accounts;
    while (QryEKKontos.next())
        accounts.push_back({static_cast<int>(QryEKKontos.getInt(0)), QryEKKontos.getString(1)});
    return accounts;
}

platform::Money balanceSheetProfit(platform::db::Connection& connection)
{
    // Balances of column 1 count positive and those of column 2 negative. With no such rows the
    // sum is NULL, and a default-constructed Money is returned.
    platform::db::Statement sum(connection, QStringLiteral("select sum(case when Spalten_Nr = 1 then Saldo else -Saldo end) "
                                                           "from Konto where Spalten_Nr in (1, 2)"));
    sum.execute();
    const platform::db::ClosingRows closing(sum);
    return sum.next() && !sum.isNull(0) ? sum.getMoney(0) : platform::Money();
}

}  // namespace closing
