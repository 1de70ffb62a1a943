// Two users revaluing, compensating and posting on one bookkeeping at the same moment, through the
// Firebird server that scripts/firebird-server.sh runs on 127.0.0.1:3050.

#include "RevaluationShellFixture.h"

#include "support/Amount.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <barrier>
#include <memory>
#include <thread>

using testsupport::m;

namespace {

// Two users of one bookkeeping on the server: `a`'s books, which `b` opens too.
class TwoUsers {
public:
    // If no server is found or the copy fails, ready stays false and each book keeps its own
    // database; the tests then stop at their ASSERT with notRunningMessage.
    TwoUsers()
    {
        const auto server = testsupport::TestServer::find();
        if (!server)
            return;
        // a is detached before its database is copied to the server, then a and b both attach to
        // that one copy.
        a.connection().detach();
        copy_ = std::make_unique<testsupport::ServerDatabaseCopy>(*server, a.databaseParams().database);
        if (!copy_->copied())
            return;
        a.connection().attach(copy_->params());
        b.connection().detach();
        b.connection().attach(copy_->params());
        ready = true;
    }
    // The destructor body runs before any member is destroyed, so both connections are detached
    // before copy_ goes away.
    ~TwoUsers()
    {
        a.connection().detach();
        b.connection().detach();
    }

    // Runs both at the same moment, each on a thread of its own.
    void together(const std::function<void()>& first, const std::function<void()>& second)
    {
        // Neither side starts until both have reached the barrier, so the two calls begin as close
        // together as the scheduler allows.
        std::barrier start(2);
        std::thread other([&] {
            start.arrive_and_wait();
            second();
        });
        start.arrive_and_wait();
        first();
        // Joining before returning keeps the references captured by the lambdas valid until second
        // has finished.
        other.join();
    }

    closingtest::ShellRevaluationBook a;
    closingtest::ShellRevaluationBook b;
    bool ready = false;

private:
    std::unique_ptr<testsupport::ServerDatabaseCopy> copy_;
};

TEST(RevaluationServerTest, TwoRunsAtOnceBookEachDifferenceOnce)
{
    TwoUsers users;
    ASSERT_TRUE(users.ready) << testsupport::TestServer::notRunningMessage();
    // At 1.10 the bank's 1000.00 EUR goes from 1080.00 to 1100.00 (+20.00) and the loan's 500.00
    // EUR from 540.00 to 550.00 (+10.00): two bookings in all.
    users.a.setExchangeRate(1.10);
    std::optional<int> first;
    std::optional<int> second;
    users.together([&] { first = users.a.revaluate(); }, [&] { second = users.b.revaluate(); });
    ASSERT_TRUE(first && second) << users.a.prompts().lastMessage().toStdString() << " / "
                                 << users.b.prompts().lastMessage().toStdString();
    // A sum of 2 holds whether one run booked both differences or each booked one; any difference
    // booked twice would push it above 2.
    EXPECT_EQ(*first + *second, 2);
    EXPECT_EQ(users.a.revaluationBookings(), 2);
    EXPECT_EQ(users.a.saldo(1025), m("1100.00"));
    EXPECT_EQ(users.a.saldo(2030), m("550.00"));
    EXPECT_TRUE(users.a.bookViolations().isEmpty()) << users.a.bookViolations().join('\n').toStdString();
}

TEST(RevaluationServerTest, APostingDuringARunIsValuedOnce)
{
    TwoUsers users;
    ASSERT_TRUE(users.ready) << testsupport::TestServer::notRunningMessage();
    // Each round moves the rate and posts 100.00 EUR concurrently, so the run and the posting race
    // three times on the same account.
    const double rates[] = {1.10, 1.02, 1.15};
    for (const double rate : rates) {
        users.a.setExchangeRate(rate);
        std::optional<int> run;
        QString posting;
        users.together([&] { run = users.a.revaluate(); }, [&] {
            try {
                users.b.bookForeign(1025, 1020, "100.00");
            } catch (const std::exception& error) {
                posting = QString::fromStdString(error.what());
            }
        });
        ASSERT_TRUE(run) << users.a.prompts().lastMessage().toStdString();
        ASSERT_TRUE(posting.isEmpty()) << posting.toStdString();
        // Whichever came first, the posting is at today's rate and the balances at the run's.
        EXPECT_EQ(users.a.revaluate(), 0);
        // The base balance of 1025 must equal its foreign balance at this round's rate, rounded to
        // cents, as a second run books nothing.
        EXPECT_EQ(users.a.saldo(1025), users.a.fwSaldo(1025).times(rate).roundedToCents());
    }
    EXPECT_TRUE(users.a.bookViolations().isEmpty()) << users.a.bookViolations().join('\n').toStdString();
}

TEST(RevaluationServerTest, TwoCompensationsAtOnceWriteEachMonthOnce)
{
    TwoUsers users;
    ASSERT_TRUE(users.ready) << testsupport::TestServer::notRunningMessage();
    // Two rows on 1000 under Buchung_Nr 77, one in January and one in June, leave remainders of
    // 0.05 and 0.02 for the 2025 compensation to balance.
    users.a.execute(QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, Text1) values (77, 1000, '2025-01-20', 0.05, 'Rest')"));
    users.a.execute(QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, HabenBasis, Text1) values (77, 1000, '2025-06-20', 0.02, 'Rest')"));
    users.a.prompts().expectInput(QStringLiteral("2025"));
    users.b.prompts().expectInput(QStringLiteral("2025"));
    std::optional<int> first;
    std::optional<int> second;
    users.together([&] { first = users.a.session().Rounding().mRundungClick(); },
                   [&] { second = users.b.session().Rounding().mRundungClick(); });
    ASSERT_TRUE(first && second) << users.a.prompts().lastMessage().toStdString() << " / "
                                 << users.b.prompts().lastMessage().toStdString();
    // Across both users exactly two compensations are written, one per month, with no month
    // written twice.
    EXPECT_EQ(*first + *second, 2);
    EXPECT_EQ(users.a.count("select count(*) from KontoPosition where Text1 = 'Rundungsausgleich'"), 2);
}

}  // namespace
