// A closing killed in the middle (SIGKILL of a child process) can always be run again. Killed
// after the carry, during the opening bookings or before the rename, it leaves the old period
// "Current" and unmarked and the half-built file either all opening bookings or none; the next
// closing removes that file and succeeds. Killed between the rename and the marks, it leaves the
// new file in place and the old period unmarked; the next run completes the marks and opens it.

#include "support/KilledChild.h"
#include "support/YearBookkeeping.h"

#include "closing/PeriodClosing.h"
#include "closing/PeriodClosingNote.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

using closing::PeriodClosing;
using platform::Money;
using testsupport::YearBookkeeping;

struct KillPoint {
    const char* name;
    const char* step;  // the progress step the child stops at
    bool renamed;      // whether the new file had its name by then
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
    ASSERT_TRUE(testsupport::killWhenSaid(child, QStringLiteral(CLOSING_KILL_CHILD),
                                          {copy, year.dbFolder(), QString::fromLatin1(GetParam().step)}, "STOPPED"));

    year.connection().attach(testsupport::embeddedParams(copy));
    EXPECT_EQ(testsupport::moneyOf(year.connection(), QStringLiteral("select count(*) from Buchhaltung where Status = 'Current' "
                                                                     "and DiffBetrag = 0")),
              Money::fromCents(100));
    EXPECT_EQ(testsupport::moneyOf(year.connection(), QStringLiteral("select sum(FinalContoChanged) from Konto")), changed);
    const QString building = PeriodClosing::buildingFileName(QStringLiteral("Folgejahr.fdb"));
    const QString note = closing::PeriodClosingNote::fileName(QStringLiteral("Folgejahr.fdb"));

    if (GetParam().renamed) {
        EXPECT_EQ(year.filesInFolder(), (QStringList{note, QStringLiteral("Folgejahr.fdb")}));
        const Money profit = year.profit();
        year.prompts().clearMessages();
        // Nothing is asked again: the file holds what was answered.
        ASSERT_EQ(year.yearEnd().NeueBuchungsperiode1Click(), PeriodClosing::Outcome::Closed)
            << year.prompts().messages().join(u'\n').toStdString();
        EXPECT_EQ(year.prompts().messages(),
                  (QStringList{PeriodClosing::UnfinishedMessage.arg(QStringLiteral("Folgejahr")), PeriodClosing::DoneMessage}));
        EXPECT_EQ(year.session().State().BH_FileName, year.periodPath(QStringLiteral("Folgejahr")));
        platform::db::Connection old;
        old.attach(testsupport::embeddedParams(copy));
        EXPECT_EQ(testsupport::moneyOf(old, QStringLiteral("select count(*) from Buchhaltung where Status = 'NewPeriod'")),
                  Money::fromCents(100));
        EXPECT_EQ(testsupport::moneyOf(old, QStringLiteral("select DiffBetrag from Buchhaltung")), profit);
        EXPECT_EQ(testsupport::moneyOf(old, QStringLiteral("select count(*) from Konto where Spalten_Nr in (1, 2, 6) "
                                                           "and LastSaldo <> Saldo")),
                  Money());
        old.detach();
    } else {
        EXPECT_FALSE(year.filesInFolder().contains(QStringLiteral("Folgejahr.fdb")));
        // The opening bookings commit all at once: a run killed among them left none.
        platform::db::Connection half;
        half.attach(testsupport::embeddedParams(year.dbFolder() + QLatin1Char('/') + building));
        EXPECT_EQ(testsupport::moneyOf(half, QStringLiteral("select count(*) from Buchung")) > Money(), GetParam().opened);
        half.detach();
        ASSERT_EQ(year.close(), PeriodClosing::Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    }
    EXPECT_EQ(year.filesInFolder(), QStringList{QStringLiteral("Folgejahr.fdb")});
}

INSTANTIATE_TEST_SUITE_P(Points, ClosingKillTest,
                         testing::Values(KillPoint{"AfterTheCarry", "27", false, false},
                                         KillPoint{"DuringTheOpeningBookings", "31", false, false},
                                         KillPoint{"BeforeTheRename", "last-1", false, true},
                                         KillPoint{"BetweenTheRenameAndTheMarks", "last", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
