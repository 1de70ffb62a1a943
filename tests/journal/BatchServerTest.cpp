// Two users posting the same batch at the same moment through the Firebird server that
// scripts/firebird-server.sh runs on 127.0.0.1:3050: every pending row is posted exactly once.

#include "support/BatchBookkeeping.h"
#include "support/ServerAttachment.h"
#include "support/TestSession.h"

#include "app/bookkeeping/SettingsRowReader.h"
#include "journal/BatchPosting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using testsupport::m;

// One more user of the books, with a session and connection of its own.
int postBatchAsSecondUser(const platform::db::ConnectionParams& database, std::atomic<int>& waiting)
{
    testsupport::TestSession test;
    app::Session& session = *test.session;
    session.UniDBConnection1().attach(database);
    app::readSettingsRow(testsupport::PostingBookkeeping::settings(), session.State());
    session.State().BH_Opened = true;
    const bool ready = session.ContoLoader().LoadInCS() && session.ContoLoader().LoadInEroeffnungList();
    --waiting;
    while (waiting.load() > 0)
        std::this_thread::yield();
    int posted = 0;
    if (ready)
        for (const journal::RowPosting& row : session.Batch().bBookingOutClick())
            posted += row.outcome.committed() ? 1 : 0;
    session.UniDBConnection1().detach();
    return posted;
}

class BatchServerTest : public testing::Test, public testsupport::BatchBookkeeping {};

TEST_F(BatchServerTest, TwoUsersPostingOneBatchPostEachRowOnce)
{
    testsupport::ServerAttachment onServer(connection(), databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    const platform::db::ConnectionParams server = onServer.params();
    constexpr int kRows = 60;
    for (int i = 0; i < kRows; ++i) {
        books::CBuchungRow row;
        row.CBuchung_Nr = 1000 + i;
        row.BelegDatum = QDate(2025, 3, 1).addDays(i % 20);
        row.BuchungsDatum = row.BelegDatum;
        row.Text1 = QStringLiteral("Zwei Benutzer %1").arg(i);
        row.Beleg_Nr = QString::number(i);
        row.SollKonto_Nr = 1000;
        row.Soll = label(1000);
        row.HabenKonto_Nr = 1020;
        row.Haben = label(1020);
        row.BasisBetrag = m("1.00");
        session().DataModule1().PendingBookings().insert(row);
    }
    std::atomic<int> waiting{2};
    int second = 0;
    std::thread other([&] { second = postBatchAsSecondUser(server, waiting); });
    --waiting;
    while (waiting.load() > 0)
        std::this_thread::yield();
    int first = 0;
    for (const journal::RowPosting& row : session().Batch().bBookingOutClick())
        first += row.outcome.committed() ? 1 : 0;
    other.join();

    EXPECT_EQ(first + second, kRows);
    EXPECT_EQ(rows("Buchung"), kRows);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(saldo(1000), m("60.00"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
