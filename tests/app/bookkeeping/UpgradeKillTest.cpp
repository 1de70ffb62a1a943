// The first opening of an older bookkeeping killed (SIGKILL of a child process) after any step of
// its upgrade, while a table's rows are written, at a page write of the engine while it makes the
// table, or at a time aimed into the table's making, leaves a file that the next opening upgrades
// whole: every column and table added since is there, the table with its key, the items hold parked
// exactly what the older file left on the interim accounts, and a user granted before holds on the
// table what he holds on the others. A third opening changes nothing. (A kill inside the commit of
// CREATE TABLE leaves the table's pages without the table; the table made next lands on them
// unreadable and is made again.)

#include "support/BookkeepingFile.h"
#include "support/KilledChild.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

const QString kChild = QStringLiteral(UPGRADE_KILL_CHILD);
// Kills aimed at a time, spread over the table's making.
constexpr int kTimedKills = 20;

// Whether an older file gets the column on its own: a column of a table added since comes with its table.
bool addedOnItsOwn(const books::AddedColumn& column)
{
    const auto tables = books::addedTables();
    return std::none_of(tables.begin(), tables.end(),
                        [&](const books::AddedTable& table) { return std::string(table.table) == column.table; });
}

// The upgrade's steps of an older file: one per column it gets on its own, then the table's: made,
// rows written but not committed, rows committed, key made; then the rights granted on it.
std::int64_t columnSteps()
{
    const auto columns = books::addedColumns();
    return std::count_if(columns.begin(), columns.end(), addedOnItsOwn);
}
// The step after which the table stands made: the one after the last column's.
std::int64_t tableMadeStep()
{
    return columnSteps() + 1;
}

QByteArray stepLine(std::int64_t step)
{
    return "STEP " + QByteArray::number(static_cast<qlonglong>(step)) + '\n';
}

// An older cash-basis bookkeeping whose every table ANNA may use, written once for the program.
const QString& olderBookkeeping()
{
    static const QTemporaryDir folder;
    static const QString older = [] {
        const QString path = folder.filePath(QStringLiteral("Aelter.fdb"));
        testsupport::writeOlderCashBasisBookkeeping(path);
        platform::db::Connection granting;
        granting.attach(testsupport::embeddedParams(path));
        testsupport::grantOnEveryTable(granting, QStringLiteral("all"), QStringLiteral("ANNA"), true);
        return path;
    }();
    return older;
}

// A copy of the older bookkeeping in `folder`, for the child to work on; returns its path.
QString olderBookkeepingIn(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("Buchhaltung.fdb"));
    if (!QFile::copy(olderBookkeeping(), path))
        ADD_FAILURE() << "cannot copy " << olderBookkeeping().toStdString();
    return path;
}

// Pages the engine holds for a relation that the catalogue does not know: what a kill inside
// CREATE TABLE leaves, and what the table made next would land on.
std::int64_t strayPages(const QString& path)
{
    platform::db::Connection connection;
    connection.attach(testsupport::embeddedParams(path));
    return testsupport::scalar(connection, QStringLiteral(
        "select count(*) from RDB$PAGES p "
        "where not exists (select 1 from RDB$RELATIONS r where r.RDB$RELATION_ID = p.RDB$RELATION_ID)"));
}

// Opens the bookkeeping as the program does and checks it is upgraded whole; closes it again.
void openAndCheck(const QString& path)
{
    testsupport::TestSession test;
    ASSERT_TRUE(test.session->Form1().Lifecycle().openDatabase(path)) << test.prompts.messages().join('\n').toStdString();
    platform::db::Connection& connection = test.session->UniDBConnection1();
    for (const books::AddedColumn& added : books::addedColumns()) {
        EXPECT_EQ(testsupport::scalar(connection, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                                 "RDB$RELATION_NAME = '%1' and RDB$FIELD_NAME = '%2'")
                                                      .arg(QLatin1String(added.table), QLatin1String(added.column))),
                  1) << added.table << "." << added.column;
    }
    for (const books::AddedTable& added : books::addedTables()) {
        EXPECT_EQ(testsupport::scalar(connection, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where "
                                                                 "RDB$RELATION_NAME = '%1' and RDB$CONSTRAINT_NAME = '%2'")
                                                      .arg(QLatin1String(added.table), QLatin1String(added.key))),
                  1) << added.table;
    }
    EXPECT_EQ(testsupport::parkedRows(connection), testsupport::olderCashBasisHeldRows());
    EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("DOP_ISTV"), QStringLiteral("ANNA")),
              QStringLiteral("DIRSU"));
    EXPECT_EQ(testsupport::scalar(connection, QStringLiteral(
                  "select count(*) from Konto k where k.Konto_Nr in (2201, 3290) and k.Saldo <> "
                  "(select coalesce(sum(p.BasisBetrag), 0) from DOP_IstV p where p.IstVKonto_Nr = k.Konto_Nr)")),
              0) << "the interim accounts hold what the items have parked";
    EXPECT_TRUE(test.prompts.messages().isEmpty()) << test.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(test.session->Form1().Lifecycle().sbCloseClick());
}

void openTwiceAndCheck(const QString& path)
{
    openAndCheck(path);
    openAndCheck(path);
}

struct KillPoint {
    std::string name;
    int step;  // the upgrade's step the child stops after
};

void PrintTo(const KillPoint& point, std::ostream* out)
{
    *out << point.name;
}

// One point after each column an older file gets on its own, then the table's: made, rows written
// but not committed, rows committed, key made; then the rights granted on it.
std::vector<KillPoint> killPoints()
{
    std::vector<KillPoint> points;
    int step = 0;
    for (const books::AddedColumn& added : books::addedColumns()) {
        if (addedOnItsOwn(added))
            points.push_back({std::string("After") + added.table + "_" + added.column, ++step});
    }
    for (const books::AddedTable& added : books::addedTables()) {
        // A table the older file holds nothing for is made and keyed without a fill.
        const std::vector<const char*> whens = added.fill
                                                   ? std::vector{"AfterMaking", "WhileFilling", "AfterFilling", "AfterTheKeyOf"}
                                                   : std::vector{"AfterMaking", "AfterTheKeyOf"};
        for (const char* when : whens)
            points.push_back({std::string(when) + added.table, ++step});
    }
    points.push_back({"AfterTheRights", ++step});
    // The older file holds an item of two rates whose parked rows take their rates.
    points.push_back({"AfterTheRates", ++step});
    // ... and one whose first payment released its lines whole, which holds them on the real accounts.
    points.push_back({"AfterTheHoldings", ++step});
    return points;
}

class UpgradeKillTest : public testing::TestWithParam<KillPoint> {};

TEST_P(UpgradeKillTest, TheNextOpeningUpgradesTheFileWhole)
{
    const QTemporaryDir folder;
    const QString path = olderBookkeepingIn(folder);
    QProcess child;
    ASSERT_TRUE(testsupport::killWhenSaid(child, kChild, {path, QStringLiteral("stop"), QString::number(GetParam().step)},
                                          "STOPPED"));
    openTwiceAndCheck(path);
}

INSTANTIATE_TEST_SUITE_P(Steps, UpgradeKillTest, testing::ValuesIn(killPoints()),
                         [](const auto& info) { return info.param.name; });

// Runs the child on `path` until it dies at the engine's `write`-th page write after the step
// (0: after the upgrade started).
testing::AssertionResult killedAtPageWrite(const QString& path, std::int64_t step, int write, testsupport::ChildEnd& end)
{
    QProcess child;
    const testing::AssertionResult ran = testsupport::runToItsEnd(
        child, kChild, {path, QStringLiteral("write"), QString::number(step), QString::number(write)}, end);
    if (ran && !end.killed)
        return testing::AssertionFailure() << "the child lived past its page write: " << end.said.toStdString();
    return ran;
}

// Where the kills of a suite landed: inside the table's making (between the last column's step and
// the table's), and inside the commit of its CREATE TABLE, where a kill leaves the table's pages
// without the table. Recorded per test and told when the suite ends, not asserted.
class KillTally {
public:
    void record(const QString& path, const testsupport::ChildEnd& end)
    {
        const bool inside = end.killed && !end.said.contains(stepLine(tableMadeStep()));
        const bool pagesLeft = strayPages(path) > 0;
        ++kills_;
        inside_ += inside ? 1 : 0;
        pagesLeft_ += pagesLeft ? 1 : 0;
        testing::Test::RecordProperty("insideTheTablesMaking", inside ? 1 : 0);
        testing::Test::RecordProperty("leftTheTablesPages", pagesLeft ? 1 : 0);
    }
    void tell() const
    {
        std::printf("%d of %d kills hit the table's making; %d of them left its pages without the table.\n",
                    inside_.load(), kills_.load(), pagesLeft_.load());
    }

private:
    std::atomic<int> kills_{0};
    std::atomic<int> inside_{0};
    std::atomic<int> pagesLeft_{0};
};

// Killed at the engine's n-th page write after the last column: the table's making takes some sixty,
// the first thirty or so (with pages of 4 KB) before the engine gives the table its pages, the last
// ones its commit; the next writes fill the table.
class UpgradeKilledAtAPageWrite : public testing::TestWithParam<int> {
protected:
    static void TearDownTestSuite() { tally_.tell(); }
    static inline KillTally tally_;
};

TEST_P(UpgradeKilledAtAPageWrite, TheNextOpeningUpgradesTheFileWhole)
{
    const QTemporaryDir folder;
    const QString path = olderBookkeepingIn(folder);
    testsupport::ChildEnd end;
    ASSERT_TRUE(killedAtPageWrite(path, columnSteps(), GetParam(), end));
    tally_.record(path, end);
    openTwiceAndCheck(path);
}

INSTANTIATE_TEST_SUITE_P(WhileMakingTheTable, UpgradeKilledAtAPageWrite, testing::Range(1, 66, 8));

// The file the kill inside CREATE TABLE left, as the next opening of an earlier version made it: the
// table made again on the pages the kill left, its columns in the catalogue and unknown to the engine.
// Every opening of that version failed with "Column unknown D.OP_NR". The upgrade drops that table
// (a plain DROP TABLE frees the pages left too) and makes it again; openings killed while they do so,
// one after the other (while it drops the table, makes it again, keys it), leave it to the next.
TEST(UpgradeKilledInsideTheTablesCreation, TheTableMadeOnTheLeftPagesIsMadeAgainAndFilled)
{
    const QTemporaryDir folder;
    const QString path = olderBookkeepingIn(folder);
    testsupport::ChildEnd end;
    ASSERT_TRUE(killedAtPageWrite(path, columnSteps(), 45, end));
    ASSERT_GT(strayPages(path), 0) << "the kill left the table's pages without the table";

    {
        platform::db::Connection earlier;
        earlier.attach(testsupport::embeddedParams(path));
        earlier.executeScript(QString::fromLatin1(books::addedTables().front().create));
        try {
            platform::db::Statement select(earlier, QStringLiteral("select OP_Nr from DOP_IstV"));
            select.execute();
            FAIL() << "the table made on the left pages reads";
        } catch (const platform::db::DbError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Column unknown"))) << error.message().toStdString();
        }
    }

    for (const int write : {20, 60, 100})
        ASSERT_TRUE(killedAtPageWrite(path, 0, write, end));
    openTwiceAndCheck(path);
    EXPECT_EQ(strayPages(path), 0);
}

// Kills aimed at a time after the upgrade has said its last column's step and starts making the
// table, spread over the time the making took in a run to the end (measured once: tens of
// milliseconds with forced writes, more on a loaded machine). Most land inside the making, many
// inside the commit of CREATE TABLE; the load of the machine moves the window, which
// UpgradeKilledAtAPageWrite hits for certain.
class UpgradeKilledAtATime : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        const QTemporaryDir folder;
        const QString path = olderBookkeepingIn(folder);
        QProcess child;
        child.start(kChild, {path, QStringLiteral("run")});
        QElapsedTimer sinceColumns;
        QByteArray said;
        while (!said.contains(stepLine(tableMadeStep())) && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(2);
            said += child.readAllStandardOutput();
            if (!sinceColumns.isValid() && said.contains(stepLine(columnSteps())))
                sinceColumns.start();
        }
        making_ = sinceColumns.isValid() ? sinceColumns.elapsed() : 0;
        child.waitForFinished();
        said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("FINISHED")) << said.toStdString();
        std::printf("The table's making took %lld ms.\n", static_cast<long long>(making_));
    }

    static void TearDownTestSuite() { tally_.tell(); }

    // Milliseconds after the last column's step.
    static int delayOf(int kill) { return static_cast<int>(making_ * (2 * kill + 1) / (2 * kTimedKills)); }

    static inline qint64 making_ = 0;
    static inline KillTally tally_;
};

TEST_P(UpgradeKilledAtATime, TheNextOpeningUpgradesTheFileWhole)
{
    const QTemporaryDir folder;
    const QString path = olderBookkeepingIn(folder);
    QProcess child;
    testsupport::ChildEnd end;
    ASSERT_TRUE(testsupport::killAfterSaid(child, kChild, {path, QStringLiteral("run")}, stepLine(columnSteps()),
                                           delayOf(GetParam()), end));
    tally_.record(path, end);
    openTwiceAndCheck(path);
}

INSTANTIATE_TEST_SUITE_P(WhileMakingTheTable, UpgradeKilledAtATime, testing::Range(0, kTimedKills));

}  // namespace
