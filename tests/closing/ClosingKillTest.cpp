// A closing killed in the middle (SIGKILL of a child process) after the carry, during the opening
// bookings or just before the marks leaves the old period "Current" and unmarked, and the half-built
// file either all opening bookings or none; the next closing removes that file and succeeds.

#include "support/YearBookkeeping.h"

#include "closing/PeriodClosing.h"
#include "platform/db/Statement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using closing::PeriodClosing;
using platform::Money;
using testsupport::YearBookkeeping;

struct KillPoint {
    const char* name;
    const char* step;  // the progress step the child stops at
    bool opened;       // whether the half-built file holds the opening bookings by then
};

class ClosingKillTest : public testing::TestWithParam<KillPoint> {};

TEST_P(ClosingKillTest, TheOldPeriodStaysCurrentAndARerunSucceeds)
{
    YearBookkeeping year;
    const Money changed = testsupport::moneyOf(year.connection(), QStringLiteral("select sum(FinalContoChanged) from Konto"));
    year.connection().detach();
    // The child works on a copy: this process's engine keeps the file it opened.
    const QTemporaryDir books;
    const QString copy = books.filePath(QStringLiteral("Vorjahr.fdb"));
    ASSERT_TRUE(QFile::copy(year.oldPath(), copy));

    QProcess child;
    child.start(QStringLiteral(CLOSING_KILL_CHILD), {copy, year.dbFolder(), QString::fromLatin1(GetParam().step)});
    ASSERT_TRUE(child.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (!output.contains("STOPPED")) {
        ASSERT_EQ(child.state(), QProcess::Running)
            << child.exitCode() << " " << output.toStdString() << child.readAllStandardError().toStdString();
        ASSERT_LT(timer.elapsed(), 60000) << output.toStdString();
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    year.connection().attach(testsupport::embeddedParams(copy));
    EXPECT_EQ(testsupport::moneyOf(year.connection(), QStringLiteral("select count(*) from Buchhaltung where Status = 'Current' "
                                                                     "and DiffBetrag = 0")),
              Money::fromCents(100));
    EXPECT_EQ(testsupport::moneyOf(year.connection(), QStringLiteral("select sum(FinalContoChanged) from Konto")), changed);
    EXPECT_FALSE(year.filesInFolder().contains(QStringLiteral("Folgejahr.fdb")));
    // The opening bookings commit all at once: a run killed among them left none.
    {
        platform::db::Connection building;
        building.attach(testsupport::embeddedParams(
            year.dbFolder() + QLatin1Char('/') + PeriodClosing::buildingFileName(QStringLiteral("Folgejahr.fdb"))));
        EXPECT_EQ(testsupport::moneyOf(building, QStringLiteral("select count(*) from Buchung")) > Money(),
                  GetParam().opened);
        building.detach();
    }

    ASSERT_EQ(year.close(), PeriodClosing::Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.filesInFolder(), QStringList{QStringLiteral("Folgejahr.fdb")});
}

INSTANTIATE_TEST_SUITE_P(Points, ClosingKillTest,
                         testing::Values(KillPoint{"AfterTheCarry", "27", false},
                                         KillPoint{"DuringTheOpeningBookings", "31", false},
                                         KillPoint{"BeforeTheMarks", "last", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
