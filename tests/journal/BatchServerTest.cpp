// Two users at the same moment through the Firebird server that scripts/firebird-server.sh runs on
// 127.0.0.1:3050: posting the same batch, every pending row is posted exactly once; saving
// bookings with automatic numbers, the vouchers follow each other without a gap.

#include "support/BatchBookkeeping.h"
#include "support/ServerAttachment.h"
#include "support/TestSession.h"

#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "journal/TBookingStapel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using testsupport::m;

// What one user's run of "Stapel buchen" did and said.
struct UserRun {
    int posted = 0;
    int gone = 0;
    QStringList messages;
    QStringList details;
};

UserRun summarise(const std::vector<journal::RowPosting>& run, const platform::ScriptedPrompts& prompts)
{
    UserRun result;
    for (const journal::RowPosting& row : run) {
        result.posted += row.outcome.committed() ? 1 : 0;
        result.gone += row.skipped ? 1 : 0;
        if (!row.outcome.detail.isEmpty())
            result.details << row.outcome.detail;
    }
    result.messages = prompts.messages();
    return result;
}

// One more user of the books, with a session and connection of its own.
UserRun postBatchAsSecondUser(const platform::db::ConnectionParams& database, std::atomic<int>& waiting)
{
    testsupport::TestSession test;
    app::Session& session = *test.session;
    session.UniDBConnection1().attach(database);
    books::readSettingsRow(testsupport::PostingBookkeeping::settings(), session.State());
    session.State().BH_Opened = true;
    const bool ready = session.ContoLoader().LoadInCS() && session.ContoLoader().LoadInEroeffnungList();
    --waiting;
    while (waiting.load() > 0)
        std::this_thread::yield();
    UserRun run;
    if (ready)
        run = summarise(session.Batch().bBookingOutClick(), test.prompts);
    session.UniDBConnection1().detach();
    return run;
}

// Saves `count` cash bookings in a batch window, each under the number the window shows, as a
// bookkeeper who types no voucher; each text names the user and the booking ("B 07").
void saveUnderShownVouchers(journal::TBookingStapel& stapel, const QString& user, const QString& soll,
                            const QString& haben, int count)
{
    for (int i = 0; i < count; ++i) {
        stapel.cxDateEdit1 = QDate(2025, 3, 10);
        stapel.cxDateEdit1Exit();
        stapel.cbStammText.Text = QStringLiteral("%1 %2").arg(user).arg(i, 2, 10, QLatin1Char('0'));
        stapel.cbSoll.setItemIndex(-1);
        stapel.cbSoll.selectText(soll);
        stapel.cbHaben.setItemIndex(-1);
        stapel.cbHaben.selectText(haben);
        stapel.eBasisBetrag.setValue(m("1.00"));
        stapel.OKBtnClick();
    }
}

// What a user's batch window showed when it opened, and what it said while saving.
struct UserSaves {
    QString shown;
    QStringList messages;
};

// A second user opens the batch window with automatic numbers and saves at the same moment.
UserSaves saveAsSecondUser(const platform::db::ConnectionParams& database, std::atomic<int>& waiting,
                           const QString& soll, const QString& haben, int count)
{
    testsupport::TestSession test;
    app::Session& session = *test.session;
    session.UniDBConnection1().attach(database);
    books::readSettingsRow(testsupport::PostingBookkeeping::settings(), session.State());
    session.State().BH_Opened = true;
    session.State().AutoBelegNr = true;
    UserSaves saves;
    if (session.ContoLoader().LoadInCS() && session.ContoLoader().LoadInEroeffnungList()) {
        session.BookingStapel().Button_NeueBuchung_Click();
        saves.shown = session.BookingStapel().eBeleg_Nr;
    }
    --waiting;
    while (waiting.load() > 0)
        std::this_thread::yield();
    if (!saves.shown.isEmpty())
        saveUnderShownVouchers(session.BookingStapel(), QStringLiteral("B"), soll, haben, count);
    saves.messages = test.prompts.messages();
    session.UniDBConnection1().detach();
    return saves;
}

class BatchServerTest : public testing::Test, public testsupport::BatchBookkeeping {
protected:
    // This user and a second one post the batch at the same moment.
    std::pair<UserRun, UserRun> postTogether(const platform::db::ConnectionParams& server)
    {
        prompts().clearMessages();
        std::atomic<int> waiting{2};
        UserRun second;
        std::thread other([&] { second = postBatchAsSecondUser(server, waiting); });
        --waiting;
        while (waiting.load() > 0)
            std::this_thread::yield();
        const UserRun first = summarise(session().Batch().bBookingOutClick(), prompts());
        other.join();
        return {first, second};
    }

    // Each user's run posted its rows and passed over the other's without a failure, and says
    // so once at its end.
    static void expectSharedWithoutFailures(const UserRun& first, const UserRun& second, int rows)
    {
        EXPECT_EQ(first.posted + second.posted, rows);
        for (const UserRun* run : {&first, &second}) {
            EXPECT_TRUE(run->details.isEmpty()) << run->details.join(QLatin1Char('\n')).toStdString();
            const UserRun& other = run == &first ? second : first;
            EXPECT_EQ(run->gone, other.posted);
            if (run->gone == 0) {
                EXPECT_TRUE(run->messages.isEmpty()) << run->messages.join(QLatin1Char('\n')).toStdString();
                continue;
            }
            EXPECT_EQ(run->messages, QStringList{journal::kStapelGeteiltText.arg(run->posted).arg(run->gone)});
        }
    }
};

TEST_F(BatchServerTest, TwoUsersPostingOneBatchPostEachRowOnce)
{
    testsupport::ServerAttachment onServer(connection(), databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    const platform::db::ConnectionParams server = onServer.params();
    constexpr int kRows = 200;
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
    const auto [first, second] = postTogether(server);

    expectSharedWithoutFailures(first, second, kRows);
    EXPECT_EQ(rows("Buchung"), kRows);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(saldo(1000), m("200.00"));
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
    const auto [first, second] = postTogether(server);

    expectSharedWithoutFailures(first, second, kLines);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(rows("BookingPositions"), kLines);
    EXPECT_EQ(rows("Debitoren_OP"), 1);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("SBookingInfo"), 0);
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

// Both users' windows show the same next number and neither takes it by showing it. Saving at the
// same moment, each booking draws its number: together they run from that number on without a gap
// or a number twice, and each user's in the order he saved.
TEST_F(BatchServerTest, TwoUsersSavingAtOnceGetVoucherNumbersWithoutGaps)
{
    testsupport::ServerAttachment onServer(connection(), databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    constexpr int kEach = 30;
    session().State().AutoBelegNr = true;
    stapel().Button_NeueBuchung_Click();
    const std::int64_t before = books::generatorValue(connection(), books::Generator::BelegNr);
    EXPECT_EQ(stapel().eBeleg_Nr, QString::number(before + 1));
    prompts().clearMessages();

    std::atomic<int> waiting{2};
    UserSaves second;
    std::thread other([&] { second = saveAsSecondUser(onServer.params(), waiting, label(1000), label(3200), kEach); });
    --waiting;
    while (waiting.load() > 0)
        std::this_thread::yield();
    saveUnderShownVouchers(stapel(), QStringLiteral("A"), label(1000), label(3200), kEach);
    other.join();

    EXPECT_EQ(second.shown, QString::number(before + 1)) << "showing took no number";
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(second.messages.isEmpty()) << second.messages.join(QLatin1Char('\n')).toStdString();
    std::vector<books::CBuchungRow> saved = pendingRows();
    ASSERT_EQ(saved.size(), 2u * kEach);
    std::sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) { return a.Text1 < b.Text1; });
    std::vector<std::int64_t> all;
    for (const QString& user : {QStringLiteral("A "), QStringLiteral("B ")}) {
        std::vector<std::int64_t> own;
        for (const books::CBuchungRow& row : saved) {
            if (row.Text1.startsWith(user))
                own.push_back(row.Beleg_Nr.toLongLong());
        }
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end())) << user.toStdString();
        all.insert(all.end(), own.begin(), own.end());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::int64_t> expected(2 * kEach);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = before + 1 + static_cast<std::int64_t>(i);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(books::generatorValue(connection(), books::Generator::BelegNr), before + 2 * kEach);
}

}  // namespace
