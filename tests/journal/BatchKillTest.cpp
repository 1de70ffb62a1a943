// "Stapel buchen" killed in the middle (SIGKILL of a child process): every pending row is either
// in the journal once or still pending, never both and never half; the books balance; the run
// lost at most its open group; and a second run posts the rest once.

#include "support/BatchBookkeepingOn.h"

#include "books/datamodule/PendingBookingStore.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/CommitGroup.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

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

TEST(BatchKillTest, EveryRowIsPostedOnceOrStillPendingAndARerunPostsTheRest)
{
    BareBatchBookkeeping books;
    {
        books::GeneratorDraw numbers(books.connection(), books::Generator::CBuchungNr);
        platform::db::TransactionGuard transaction(books.connection());
        for (int i = 0; i < kRows; ++i) {
            books::CBuchungRow row = pendingRow(books, i);
            row.CBuchung_Nr = numbers.next();
            books.session().DataModule1().PendingBookings().insert(row);
        }
        transaction.commit();
    }
    const QString original = books.databaseParams().database;
    books.connection().detach();
    // The child works on a copy: this process's engine keeps the file it opened.
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("Stapel.fdb"));
    ASSERT_TRUE(QFile::copy(original, copy));

    QProcess child;
    child.start(QStringLiteral(BATCH_KILL_CHILD), {copy});
    ASSERT_TRUE(child.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (!output.contains("POSTING")) {
        ASSERT_EQ(child.state(), QProcess::Running) << output.toStdString() << child.readAllStandardError().toStdString();
        ASSERT_LT(timer.elapsed(), 60000) << output.toStdString();
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    QThread::msleep(200);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the run ended before it was killed";

    books.connection().attach(testsupport::embeddedParams(copy));
    ASSERT_TRUE(books.reload());
    std::map<QString, int> posted = journalVouchers(books.connection());
    const std::vector<books::CBuchungRow> pending = books.session().DataModule1().PendingBookings().readAll();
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
    EXPECT_TRUE(books.session().DataModule1().PendingBookings().readAll().empty());
    EXPECT_EQ(books.bookViolations(), QStringList());
}

}  // namespace
