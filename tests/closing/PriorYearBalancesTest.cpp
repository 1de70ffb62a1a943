/*
 * Tests taking a closed year's balances into the following year after late bookings were posted
 * into the closed year. SetUp closes the year, switches back to the old file, posts the late
 * bookings, records the resulting profit and switches to the new file. import answers the file
 * dialog with the old path and runs Vorjahressaldibernehmen1Click. Tests compare both files'
 * balances, check that a rerun adds no positions, that a cancel or refused booking changes neither
 * file, and that only a closed prior period is accepted.
 */
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "closing/PriorPeriodSource.h"
#include "closing/PriorYearBalances.h"
#include "closing/YearEnd.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using closing::PriorYearBalances;
using platform::Money;
using platform::db::Connection;
using platform::db::Statement;
using testsupport::m;
using testsupport::YearBookkeeping;

// Maps each account of columns 1, 2 and 6, except account 0, to its base and foreign balance; as a
// map keyed by account number, two results compare equal regardless of row order.
std::map<int, std::pair<Money, Money>> balances(Connection& connection)
{
    Statement query(connection, QStringLiteral("select Konto_Nr, Saldo, FW_Saldo from Konto where Spalten_Nr in (1, 2, 6) "
                                               "and Konto_Nr <> 0"));
    query.execute();
    std::map<int, std::pair<Money, Money>> result;
    while (query.next())
        result[static_cast<int>(query.getInt(0))] = {query.getMoney(1), query.getMoney(2)};
    return result;
}

constexpr auto money = &testsupport::moneyOf;

// A closed year that received late bookings after its closing: a transfer from the bank to the
// cash, an expense paid by bank, the rest of a debtor's invoice paid, a sale into the EUR bank.
class PriorYearBalancesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Closing must succeed before anything else; on failure all prompt messages are printed.
        ASSERT_EQ(year.close(), closing::PeriodClosing::Outcome::Closed)
            << year.prompts().messages().join(u'\n').toStdString();
        // Path of the following year's file, switched to once the late bookings are in.
        newPath = year.periodPath(QStringLiteral("Folgejahr"));
        ASSERT_TRUE(year.switchTo(year.oldPath()));
        posting::Booking transfer = year.request(1000, 1020, "100.00");
        ASSERT_TRUE(year.post(transfer).committed());
        ASSERT_TRUE(year.post(year.request(4000, 1020, "300.00")).committed());
        ASSERT_TRUE(year.post(year.payment(100001, QStringLiteral("R-1"), "577.00")).committed());
        posting::Booking sale = year.request(1025, 3200, "0");
        sale.FWBetrag = m("100.00");
        ASSERT_TRUE(year.post(sale).committed()) << year.prompts().lastMessage().toStdString();
        // The EUR loan raised by 100 EUR and its base booked back: only its foreign balance changed.
        posting::Booking loan = year.request(1020, 2030, "0");
        loan.FWBetrag = m("100.00");
        ASSERT_TRUE(year.post(loan).committed()) << year.prompts().lastMessage().toStdString();
        ASSERT_TRUE(year.post(year.request(2030, 1020, "108.00")).committed()) << year.prompts().lastMessage().toStdString();
        // Profit of the closed year including the late bookings, used to measure how far it moved
        // from what was distributed at closing.
        closedProfit = year.profit();
        ASSERT_TRUE(year.switchTo(newPath));
        year.prompts().clearMessages();
    }

    bool import()
    {
        // Queues the old path as the answer to the file dialog the import opens.
        year.prompts().expectOpenFile(year.oldPath());
        return year.yearEnd().Vorjahressaldibernehmen1Click();
    }

    YearBookkeeping year;
    QString newPath;
    Money closedProfit;
};

TEST_F(PriorYearBalancesTest, LateBookingsMakeThePeriodsAgreeAndARerunChangesNothing)
{
    Connection old;
    old.attach(testsupport::embeddedParams(year.oldPath()));
    // DiffBetrag holds the profit distributed at closing; the late bookings moved the profit by
    // closedProfit minus that, asserted to be -192.00.
    const Money distributed = money(old, QStringLiteral("select DiffBetrag from Buchhaltung"));
    const Money change = closedProfit - distributed;
    ASSERT_EQ(change, m("-192.00"));
    // Assigns the whole profit change to Gewinnvortrag, so its balance must rise by exactly that
    // change.
    year.shares = std::vector<std::pair<int, Money>>{{YearBookkeeping::Gewinnvortrag, change}};
    const Money gewinnvortragBefore = year.saldo(YearBookkeeping::Gewinnvortrag);

    ASSERT_TRUE(import()) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.prompts().lastMessage(), PriorYearBalances::DoneMessage);
    const auto closedBalances = balances(old);
    const auto openBalances = balances(year.connection());
    for (const auto& [kontoNr, saldi] : closedBalances) {
        // These two accounts take the profit share and differ by design; every other balance must
        // match the closed file.
        if (kontoNr == YearBookkeeping::Eigenkapital || kontoNr == YearBookkeeping::Gewinnvortrag)
            continue;
        EXPECT_EQ(openBalances.at(kontoNr).first, saldi.first) << kontoNr;
        EXPECT_EQ(openBalances.at(kontoNr).second, saldi.second) << kontoNr;
    }
    EXPECT_EQ(year.saldo(YearBookkeeping::Gewinnvortrag), gewinnvortragBefore + change);
    EXPECT_EQ(year.saldo(2030), Money());
    EXPECT_EQ(year.fwSaldo(2030), m("1100.00"));
    // Column 1 balances minus column 2 balances sum to zero, so the new balance sheet still
    // balances.
    EXPECT_EQ(money(year.connection(), QStringLiteral("select sum(case when Spalten_Nr = 1 then Saldo else -Saldo end) "
                                                      "from Konto where Spalten_Nr in (1, 2)")),
              Money());
    // The old file's distributed profit now equals its final profit, and no account is left marked
    // as changed.
    EXPECT_EQ(money(old, QStringLiteral("select DiffBetrag from Buchhaltung")), closedProfit);
    EXPECT_EQ(money(old, QStringLiteral("select count(*) from Konto where FinalContoChanged <> 0")), Money());
    // The item paid late in the closed period is listed, not changed.
    EXPECT_TRUE(year.prompts().messages().join(u'\n').contains(QStringLiteral("R-1")));

    // A second import must find nothing left to transfer, so the position count stays the same.
    const Money rows = money(year.connection(), QStringLiteral("select count(*) from KontoPosition"));
    year.prompts().clearMessages();
    ASSERT_TRUE(import());
    EXPECT_EQ(money(year.connection(), QStringLiteral("select count(*) from KontoPosition")), rows);
    old.detach();
}

TEST_F(PriorYearBalancesTest, ACancelOrAFailingBookingChangesNeitherFile)
{
    Connection old;
    old.attach(testsupport::embeddedParams(year.oldPath()));
    const auto closedBefore = balances(old);
    const auto openBefore = balances(year.connection());
    const Money diffBefore = money(old, QStringLiteral("select DiffBetrag from Buchhaltung"));
    // Checks that both files' balances, the old DiffBetrag and the new-period flag are exactly as
    // before.
    const auto unchanged = [&] {
        EXPECT_EQ(balances(year.connection()), openBefore);
        EXPECT_EQ(balances(old), closedBefore);
        EXPECT_EQ(money(old, QStringLiteral("select DiffBetrag from Buchhaltung")), diffBefore);
        EXPECT_FALSE(year.session().State().BH_NewPeriod);
    };

    // With no profit shares given, the import is refused.
    year.shares = std::vector<std::pair<int, Money>>{};
    EXPECT_FALSE(import());
    unchanged();

    // The debtor paid late is gone from the open period: its booking is refused, so nothing is kept.
    year.shares = std::vector<std::pair<int, Money>>{{YearBookkeeping::Gewinnvortrag, m("-192.00")}};
    // Once the debtor is deleted and the book reloaded, the import fails with a message naming
    // 100001.
    year.execute(QStringLiteral("delete from Debitoren where Debitor_Nr = 100001"));
    ASSERT_TRUE(year.reload());
    EXPECT_FALSE(import());
    EXPECT_TRUE(year.prompts().lastMessage().contains(QStringLiteral("100001"))) << year.prompts().lastMessage().toStdString();
    unchanged();
    old.detach();
}

TEST_F(PriorYearBalancesTest, OnlyTheClosedPriorPeriodIsTaken)
{
    // Picking the open period's own file is refused with OwnFileMessage.
    year.prompts().expectOpenFile(newPath);
    EXPECT_FALSE(year.yearEnd().Vorjahressaldibernehmen1Click());
    EXPECT_EQ(year.prompts().lastMessage(), closing::PriorPeriodSource::OwnFileMessage);

    Connection old;
    old.attach(testsupport::embeddedParams(year.oldPath()));
    // Marking the old file as current makes it no prior period, so the import is refused with
    // NotPriorPeriodMessage.
    old.execute(QStringLiteral("update Buchhaltung set Status = 'Current'"));
    old.detach();
    EXPECT_FALSE(import());
    EXPECT_EQ(year.prompts().lastMessage(), PriorYearBalances::NotPriorPeriodMessage);
}

}  // namespace
