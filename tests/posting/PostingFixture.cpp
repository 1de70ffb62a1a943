#include "PostingFixture.h"

#include "platform/db/Statement.h"

namespace postingtest {

using platform::db::Statement;

PostingFixture::PostingFixture()
    : FixtureBookkeeping(prompts)
{
}

PostingFixture::~PostingFixture()
{
    EXPECT_TRUE(prompts.unexpected().isEmpty()) << prompts.unexpected().join(QLatin1Char('\n')).toStdString();
}

void PostingFixture::expectBooksBalance()
{
    Statement perAccount(connection(), QStringLiteral(
        "select k.Konto_Nr, k.Saldo, k.FW_Saldo, coalesce(sum(p.SHBasis), 0), coalesce(sum(p.SH), 0) "
        "from Konto k left join KontoPosition p on p.Konto_Nr = k.Konto_Nr "
        "where k.Konto_Nr <> 0 group by k.Konto_Nr, k.Saldo, k.FW_Saldo"));
    perAccount.execute();
    while (perAccount.next()) {
        const auto nr = perAccount.getInt(0);
        EXPECT_EQ(perAccount.getMoney(1), perAccount.getMoney(3)) << "ledger rows and balance of account " << nr;
        EXPECT_EQ(perAccount.getMoney(2), perAccount.getMoney(4)) << "foreign ledger rows and balance of account " << nr;
    }

    Statement debitsCredits(connection(), QStringLiteral(
        "select coalesce(sum(p.SollBasis), 0), coalesce(sum(p.HabenBasis), 0) "
        "from KontoPosition p join Konto k on k.Konto_Nr = p.Konto_Nr where k.Spalten_Nr <> 6"));
    debitsCredits.execute();
    debitsCredits.next();
    EXPECT_EQ(debitsCredits.getMoney(0), debitsCredits.getMoney(1)) << "debits and credits of the chart accounts";
    debitsCredits.close();

    Statement partners(connection(), QStringLiteral(
        "select k.Konto_Nr, k.Saldo, (select coalesce(sum(p.SHBasis), 0) from KontoPosition p "
        "  join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
        "  where p.Konto_Nr = iif(exists(select 1 from Debitoren d where d.Debitor_Nr = k.Konto_Nr), 1100, 2000) "
        "  and (b.SollKonto_Nr = k.Konto_Nr or b.HabenKonto_Nr = k.Konto_Nr)) "
        "from Konto k where k.Spalten_Nr = 6"));
    partners.execute();
    while (partners.next())
        EXPECT_EQ(partners.getMoney(1), partners.getMoney(2)) << "personal and collective share of partner " << partners.getInt(0);
}

}  // namespace postingtest
