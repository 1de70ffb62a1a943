/*
 * Gets an account's balance. Accounts that are not partners ask the data module. Partner accounts
 * sum their open items with one of two prepared statements, which each call binds to the account's
 * number.
 */
#include "journal/AccountBalances.h"

#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "books/datamodule/TDataModule1.h"

namespace journal {

AccountBalances::AccountBalances(books::Context& context)
    : context_(context)
    , QryGetDebiSum(context.UniDBConnection1(),
                    QStringLiteral("Select Sum(OffenerBetrag) as SumDebitor from Debitoren_OP where Debitor_Nr = :Debitor_Nr"))
    , QryGetKrediSum(context.UniDBConnection1(),
                     QStringLiteral("Select Sum(OffenerBetrag) as SumKreditor from Kreditoren_OP where Kreditor_Nr = :Kreditor_Nr"))
{
}

std::optional<platform::Money> AccountBalances::of(const books::TKonto& konto)
{
    if (!konto.isPartner())
        return context_.DataModule1().GetKontoBetrag(konto.Konto_Nr);
    // A partner that is not a debtor takes the creditor query.
    platform::db::Statement& query = konto.isDebtor() ? QryGetDebiSum : QryGetKrediSum;
    query.setInt(konto.isDebtor() ? QStringLiteral("Debitor_Nr") : QStringLiteral("Kreditor_Nr"), konto.Konto_Nr);
    query.execute();
    const platform::db::ClosingRows closing(query);
    // SUM over no open items is SQL NULL, so a partner without open items gives nullopt, not zero.
    if (query.next() && !query.isNull(0))
        return query.getMoney(0);
    return std::nullopt;
}

}  // namespace journal
