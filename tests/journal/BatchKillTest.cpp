// "Stapel buchen" killed in the middle (SIGKILL of a child process): every pending row, and every
// split voucher, is either in the journal once or still pending, never both and never half; the
// books balance; the run lost at most its open group; and a second run posts the rest once.

#include "support/BatchBookkeepingOn.h"
#include "support/KilledChild.h"

#include "books/datamodule/PendingBookingStore.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/CommitGroup.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using testsupport::BareBatchBookkeeping;

constexpr int kRows = 3000;

// Pending row `i`: plain and VAT bookings in turn, voucher "K<i>".
books::CBuchungRow pendingRow(BareBatchBookkeeping& books, int i)
{
    books::CBuchungRow row;
    row.BelegDatum = QDate(2025, 1, 1).addDays(i % 300);
    row.BuchungsDatum = row.BelegDatum;
    row.Text1 = QStringLiteral("Zeile %1").arg(i);
    row.Beleg_Nr = QStringLiteral("K%1").arg(i);
    row.BasisBetrag = platform::Money::fromCents(1000 + i);
    const bool vat = i % 2 == 1;
    row.SollKonto_Nr = vat ? 1020 : 4000;
    row.HabenKonto_Nr = vat ? 3200 : 1020;
    row.Soll = books.label(row.SollKonto_Nr);
    row.Haben = books.label(row.HabenKonto_Nr);
    row.MwSt_Code = vat ? QStringLiteral("V77") : QString();
    return row;
}

// How often each voucher stands in the journal.
std::map<QString, int> journalVouchers(platform::db::Connection& connection)
{
    std::map<QString, int> count;
    platform::db::Statement select(connection, QStringLiteral("select Beleg_Nr from Buchung"));
    for (select.execute(); select.next();)
        ++count[select.getString(0)];
    return count;
}

// Stages what `stage` writes in one transaction, runs "Stapel buchen" in a child on a copy of the
// bookkeeping, kills it once it has committed its first rows and attaches `books` to the copy.
// A run that could not be killed midway is a fatal failure.
template <typename Stage>
void postAndKill(BareBatchBookkeeping& books, QTemporaryDir& folder, Stage&& stage)
{
    {
        platform::db::TransactionGuard transaction(books.connection());
        stage();
        transaction.commit();
    }
    const QString original = books.databaseParams().database;
    books.connection().detach();
    // The child works on a copy: this process's engine keeps the file it opened.
    const QString copy = folder.filePath(QStringLiteral("Stapel.fdb"));
    ASSERT_TRUE(QFile::copy(original, copy));

    QProcess child;
    ASSERT_TRUE(testsupport::killWhenSaid(child, QStringLiteral(BATCH_KILL_CHILD), {copy}, "POSTING", 200))
        << "the run ended before it was killed";

    books.connection().attach(testsupport::embeddedParams(copy));
    ASSERT_TRUE(books.reload());
}

std::vector<books::CBuchungRow> pendingRows(BareBatchBookkeeping& books)
{
    return books.session().DataModule1().PendingBookings().readAll();
}

TEST(BatchKillTest, EveryRowIsPostedOnceOrStillPendingAndARerunPostsTheRest)
{
    BareBatchBookkeeping books;
    QTemporaryDir folder;
    postAndKill(books, folder, [&] {
        books::GeneratorDraw numbers(books.connection(), books::Generator::CBuchungNr);
        for (int i = 0; i < kRows; ++i) {
            books::CBuchungRow row = pendingRow(books, i);
            row.CBuchung_Nr = numbers.next();
            books.session().DataModule1().PendingBookings().insert(row);
        }
    });
    if (testing::Test::HasFatalFailure())
        return;
    std::map<QString, int> posted = journalVouchers(books.connection());
    const std::vector<books::CBuchungRow> pending = pendingRows(books);
    EXPECT_GT(posted.size(), 0u);
    EXPECT_GT(pending.size(), 0u);
    EXPECT_EQ(posted.size() + pending.size(), std::size_t(kRows));
    for (const books::CBuchungRow& row : pending)
        EXPECT_EQ(posted.count(row.Beleg_Nr), 0u) << row.Beleg_Nr.toStdString() << " posted and still pending";
    for (const auto& [beleg, times] : posted)
        EXPECT_EQ(times, 1) << beleg.toStdString();
    EXPECT_EQ(books.bookViolations(), QStringList());

    const std::vector<journal::RowPosting> rerun = books.batch().bBookingOutClick();
    EXPECT_EQ(rerun.size(), pending.size());
    posted = journalVouchers(books.connection());
    EXPECT_EQ(posted.size(), std::size_t(kRows));
    for (const auto& [beleg, times] : posted)
        EXPECT_EQ(times, 1) << beleg.toStdString();
    EXPECT_TRUE(pendingRows(books).empty());
    EXPECT_EQ(books.bookViolations(), QStringList());
}

// Split vouchers of five debtor lines, posted in the run's groups: a killed run leaves each voucher
// merged in the journal (one booking, no line or info row left) or wholly pending (every line and
// its info row, nothing in the journal); the rerun posts the rest once.
TEST(BatchKillTest, EverySplitVoucherIsPostedWholeOrStillPending)
{
    constexpr int kVouchers = 600;
    constexpr int kLines = 5;
    BareBatchBookkeeping books;
    QTemporaryDir folder;
    postAndKill(books, folder, [&] { books.stageVouchers(1, kVouchers, kLines, true); });
    if (testing::Test::HasFatalFailure())
        return;
    std::map<QString, int> posted = journalVouchers(books.connection());
    std::map<QString, int> pendingLines;
    for (const books::CBuchungRow& row : pendingRows(books))
        ++pendingLines[row.Beleg_Nr];
    std::set<QString> infoRows;
    platform::db::Statement info(books.connection(), QStringLiteral("select Beleg from SBookingInfo"));
    for (info.execute(); info.next();)
        infoRows.insert(info.getString(0));
    EXPECT_GT(posted.size(), 0u);
    EXPECT_GT(pendingLines.size(), 0u);
    EXPECT_EQ(posted.size() + pendingLines.size(), std::size_t(kVouchers));
    for (const auto& [beleg, times] : posted) {
        EXPECT_EQ(times, 1) << beleg.toStdString() << " not merged into one booking";
        EXPECT_EQ(pendingLines.count(beleg), 0u) << beleg.toStdString() << " posted and still pending";
        EXPECT_EQ(infoRows.count(beleg), 0u) << beleg.toStdString() << " posted and its info row kept";
    }
    for (const auto& [beleg, lines] : pendingLines) {
        EXPECT_EQ(lines, kLines) << beleg.toStdString() << " pending in part";
        EXPECT_EQ(infoRows.count(beleg), 1u) << beleg.toStdString() << " pending without its info row";
    }
    EXPECT_EQ(books.bookViolations(), QStringList());

    books.batch().bBookingOutClick();
    posted = journalVouchers(books.connection());
    EXPECT_EQ(posted.size(), std::size_t(kVouchers));
    for (const auto& [beleg, times] : posted)
        EXPECT_EQ(times, 1) << beleg.toStdString();
    EXPECT_TRUE(pendingRows(books).empty());
    EXPECT_EQ(books.rows("SBookingInfo"), 0);
    EXPECT_EQ(books.bookViolations(), QStringList());
}

}  // namespace
