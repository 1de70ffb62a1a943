// A power cut at any page write of a posting run, with forced writes on: the file as the disk holds
// it then is every write made before the cut and of the write under way the first half, in whole
// sectors. A child (torn_page_child) posts the run and records every write the engine makes; each
// file is rebuilt from that record and opened as the program opens it. With the bookkeeping's
// pages of 4 KB, which a disk of 4 KB sectors writes whole, every such file opens (the program checks
// its books, which it did not close), its books hold together, it holds every booking committed
// before the cut, and it takes the next booking. With
// the older pages of 8 KB a cut tears a page in two, and the test shows what that does (the reason
// for 4 KB pages, printed and not failed); so does a disk of 512-byte sectors, run by hand:
//
//     torn_page_tests --gtest_also_run_disabled_tests --gtest_filter='*Sectors*'

#include "support/BookInvariants.h"
#include "support/DiskWrites.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "platform/db/DbError.h"
#include "platform/db/PageSize.h"
#include "posting/Poster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using testsupport::DiskImage;
using testsupport::DiskWrite;

constexpr int kRounds = 4;  // of six bookings each

// The run of the child at one page size: the template it started from and what it wrote.
struct RecordedRun {
    QByteArray initial;
    std::vector<DiskWrite> writes;
};

const RecordedRun& recordedRun(int pageSize)
{
    static std::map<int, RecordedRun> runs;
    auto found = runs.find(pageSize);
    if (found != runs.end())
        return found->second;
    static QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("writes-%1.log").arg(pageSize));
    QProcess child;
    child.start(QStringLiteral(TORN_PAGE_CHILD), {QString::number(pageSize), log, QString::number(kRounds)});
    if (!child.waitForFinished(120'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error("the posting run failed: " + child.readAllStandardOutput().toStdString()
                                 + child.readAllStandardError().toStdString());
    RecordedRun run;
    const testsupport::PageSizeInForce size(pageSize);
    QFile initial(testsupport::templatePath());
    if (!initial.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the template");
    run.initial = initial.readAll();
    run.writes = testsupport::readDiskWrites(log);
    return runs.emplace(pageSize, std::move(run)).first->second;
}

// What became of the files of the cuts.
struct Figures {
    int files = 0;
    int torn = 0;          // the cut tore the write under way
    int opened = 0;
    int caught = 0;        // not opened: the program's check after an unclean close found the damage
    int balanced = 0;      // the books hold together
    int complete = 0;      // every booking committed before the cut is there
    int tookNext = 0;      // the next booking posted, and the books still hold together
    QStringList damage;    // per damaged file: the write cut and what was found

    bool whole() const { return opened == files && balanced == files && complete == files && tookNext == files; }
    std::string summary() const
    {
        return QStringLiteral("%1 files (%2 with a torn write): %3 open, %4 balance, %5 hold every committed booking, "
                              "%6 take the next booking; %7 refused by the program's check of its books")
            .arg(files).arg(torn).arg(opened).arg(balanced).arg(complete).arg(tookNext).arg(caught).toStdString();
    }
};

// Opens each file as the program does and checks it, in one session.
class CutFiles {
public:
    void check(const QByteArray& bytes, const QStringList& committed, bool torn, const QString& where, Figures& figures)
    {
        ++figures.files;
        figures.torn += torn ? 1 : 0;
        const QString path = folder_.filePath(QStringLiteral("cut-%1.fdb").arg(figures.files));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw std::runtime_error("cannot write the file of a cut");
        }
        const QString found = checkOpened(path, committed, figures);
        if (!found.isEmpty())
            figures.damage << where + QStringLiteral(": ") + found;
        session_.prompts.clearMessages();
        QFile::remove(path);
    }

private:
    QString checkOpened(const QString& path, const QStringList& committed, Figures& figures)
    {
        app::BookkeepingLifecycle& lifecycle = session_.form().Lifecycle();
        const qsizetype questionsBefore = session_.prompts.questionsAsked().size();
        try {
            if (!lifecycle.openDatabase(path)) {
                const QStringList told = session_.prompts.messages() + session_.prompts.questionsAsked().mid(questionsBefore);
                const bool caught = !told.filter(QStringLiteral("wurde beim letzten Mal nicht geschlossen")).isEmpty();
                figures.caught += caught ? 1 : 0;
                return (caught ? QStringLiteral("refused by the check: ") : QStringLiteral("does not open: "))
                       + told.join(u'|');
            }
            ++figures.opened;
            platform::db::Connection& connection = session_.session->UniDBConnection1();
            const testsupport::BookInvariants books(connection, testsupport::BookInvariants::Openings::None);
            QString found;
            const QStringList broken = books.violations();
            if (broken.isEmpty())
                ++figures.balanced;
            else
                found = QStringLiteral("no longer balances: ") + broken.join(u'|');
            int missing = 0;
            for (const QString& voucher : committed)
                missing += testsupport::scalar(connection, QStringLiteral("select count(*) from Buchung where Beleg_Nr = '%1'")
                                                               .arg(voucher)) == 0 ? 1 : 0;
            if (missing == 0)
                ++figures.complete;
            else
                found += QStringLiteral(" %1 committed bookings missing").arg(missing);
            posting::Poster poster(*session_.session);
            posting::Booking next;
            next.Soll = 1000;
            next.Haben = 1020;
            next.BelegDatum = QDate(2025, 3, 31);
            next.Text = QStringLiteral("Nach dem Stromausfall");
            next.Beleg_Nr = QStringLiteral("N-1");
            next.BasisBetrag = platform::Money::fromCents(4500);
            if (poster.post(next).committed() && books.violations().isEmpty())
                ++figures.tookNext;
            else
                found += QStringLiteral(" refuses the next booking: ") + session_.prompts.lastMessage();
            lifecycle.sbCloseClick();
            return found;
        } catch (const std::exception& error) {
            lifecycle.dropLostBookkeeping();
            return QStringLiteral("fails: ") + QString::fromUtf8(error.what());
        }
    }

    // The files stand in memory where the machine has it (/dev/shm): what they are is rebuilt from
    // the record, and a thousand synchronous writes a file to a real disk would take minutes.
    static QString memoryFolder()
    {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/torn-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/torn-XXXXXX");
    }

    QTemporaryDir folder_{memoryFolder()};
    testsupport::TestSession session_;
};

// Cuts the run at page size `pageSize` in the middle of each write of the run (every `stride`-th,
// starting at `first`), on a disk of sectors of `sector` bytes, and checks each file.
Figures cutRun(int pageSize, int sector, int first, int stride)
{
    const RecordedRun& run = recordedRun(pageSize);
    DiskImage disk(run.initial);
    CutFiles files;
    Figures figures;
    QStringList committed;
    bool running = false;
    int index = 0;
    for (const DiskWrite& write : run.writes) {
        if (write.kind == DiskWrite::Kind::Mark) {
            if (running)
                committed << QString::fromUtf8(write.bytes);
            running = true;
        } else if (running && write.kind == DiskWrite::Kind::Write && index++ % stride == first) {
            files.check(disk.cutIn(write, sector), committed, DiskImage::tears(write, sector),
                        QStringLiteral("write %1 (%2 bytes at page %3)").arg(index).arg(write.length)
                            .arg(write.offset / static_cast<std::uint64_t>(pageSize)),
                        figures);
        }
        disk.apply(write);
    }
    return figures;
}

void print(const char* what, const Figures& figures)
{
    std::printf("%s: %s\n", what, figures.summary().c_str());
    for (const QString& line : figures.damage)
        std::printf("  %s\n", qPrintable(line));
    std::fflush(stdout);
}

// The cuts of the 4 KB run, in four slices of their own so that the shards share them out.
class FourKilobytePages : public ::testing::TestWithParam<int> {};

TEST_P(FourKilobytePages, EveryFileACutLeavesOpensWholeAndTakesTheNextBooking)
{
    constexpr int kSlices = 4;
    const Figures figures = cutRun(platform::db::kPageSize, 4096, GetParam(), kSlices);
    print("4 KB pages, 4 KB sectors", figures);
    EXPECT_GT(figures.files, 20);
    EXPECT_TRUE(figures.whole()) << figures.summary() << '\n' << figures.damage.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Slices, FourKilobytePages, ::testing::Range(0, 4));

// The reason for 4 KB pages: the same run on a file of 8 KB pages, a cut in the middle of every
// third write. Printed, not failed.
TEST(EightKilobytePages, ACutTearsAPageInTwo)
{
    const Figures figures = cutRun(8192, 4096, 0, 3);
    print("8 KB pages, 4 KB sectors", figures);
    EXPECT_EQ(figures.torn, figures.files);
}

// Disks of 512-byte sectors tear a page of 4 KB too: the figures, run by hand.
TEST(DISABLED_SmallSectors, FourKilobytePages)
{
    print("4 KB pages, 512-byte sectors", cutRun(platform::db::kPageSize, 512, 0, 1));
}

TEST(DISABLED_SmallSectors, EightKilobytePages)
{
    print("8 KB pages, 512-byte sectors", cutRun(8192, 512, 0, 1));
}

}  // namespace
