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

class BatchServerTest : public testing::Test, public testsupport::BatchBookkeeping {
protected:
    // This user and a second one post the batch at the same moment; the rows both posted.
    int postTogether(const platform::db::ConnectionParams& server)
    {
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
        return first + second;
    }
};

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
    const int posted = postTogether(server);

    EXPECT_EQ(posted, kRows);
    EXPECT_EQ(rows("Buchung"), kRows);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(saldo(1000), m("60.00"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

// Both users meet the same split voucher: it is posted once, whole, as one merged booking.
TEST_F(BatchServerTest, TwoUsersPostingOneSplitVoucherMergeItOnce)
{
    testsupport::ServerAttachment onServer(connection(), databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    const platform::db::ConnectionParams server = onServer.params();
    constexpr int kLines = 5;
    for (int i = 0; i < kLines; ++i) {
        books::CBuchungRow row;
        row.CBuchung_Nr = 2000 + i;
        row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 5);
        row.Text1 = QStringLiteral("Zeile %1").arg(i);
        row.Beleg_Nr = QStringLiteral("SP-2U");
        row.SollKonto_Nr = 100001;
        row.Soll = label(100001);
        row.HabenKonto_Nr = 3200;
        row.Haben = label(3200);
        row.BasisBetrag = m("107.70");
        row.MwSt_Code = QStringLiteral("V77");
        row.Split = 1;
        session().DataModule1().PendingBookings().insert(row);
    }
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, SumContoName, "
                           "SumContoSpalte) values (1, 'SP-2U', 'D', 100001, 0, 'S', 'Kunde', 1)"));
    const int posted = postTogether(server);

    EXPECT_EQ(posted, kLines);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(rows("BookingPositions"), kLines);
    EXPECT_EQ(rows("Debitoren_OP"), 1);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("SBookingInfo"), 0);
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
