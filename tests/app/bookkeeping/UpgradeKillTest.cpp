// The first opening of an older bookkeeping killed (SIGKILL of a child process) after any step of
// its upgrade, or while a table's rows are written, leaves a file that the next opening upgrades
// whole: every column and table added since is there, the table with its key, the items hold parked
// exactly what the older file left on the interim accounts, and a user granted before holds on the
// table what he holds on the others. A third opening changes nothing.

#include "support/BookkeepingFile.h"
#include "support/KilledChild.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>


namespace {

struct KillPoint {
    std::string name;
    int step;  // the upgrade's step the child stops after
};

void PrintTo(const KillPoint& point, std::ostream* out)
{
    *out << point.name;
}

// One point after each column (a column of a table added since comes with its table), then the
// table's: made, rows written but not committed, rows committed, key made; then the rights granted
// on it.
std::vector<KillPoint> killPoints()
{
    std::vector<KillPoint> points;
    int step = 0;
    for (const books::AddedColumn& added : books::addedColumns()) {
        const auto tables = books::addedTables();
        if (std::none_of(tables.begin(), tables.end(),
                         [&](const books::AddedTable& table) { return std::string(table.table) == added.table; }))
            points.push_back({std::string("After") + added.table + "_" + added.column, ++step});
    }
    for (const books::AddedTable& added : books::addedTables())
        for (const char* when : {"AfterMaking", "WhileFilling", "AfterFilling", "AfterTheKeyOf"})
            points.push_back({std::string(when) + added.table, ++step});
    points.push_back({"AfterTheRights", ++step});
    return points;
}

class UpgradeKillTest : public testing::TestWithParam<KillPoint> {
protected:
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
        EXPECT_EQ(testsupport::parkedRows(connection), testsupport::olderCashBasisParkedRows());
        EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("DOP_ISTV"), QStringLiteral("ANNA")),
                  QStringLiteral("DIRSU"));
        EXPECT_EQ(testsupport::scalar(connection, QStringLiteral(
                      "select count(*) from Konto k where k.Konto_Nr in (2201, 3290) and k.Saldo <> "
                      "(select coalesce(sum(p.BasisBetrag), 0) from DOP_IstV p where p.IstVKonto_Nr = k.Konto_Nr)")),
                  0) << "the interim accounts hold what the items have parked";
        EXPECT_TRUE(test.prompts.messages().isEmpty()) << test.prompts.messages().join('\n').toStdString();
        EXPECT_TRUE(test.session->Form1().Lifecycle().sbCloseClick());
    }
};

TEST_P(UpgradeKillTest, TheNextOpeningUpgradesTheFileWhole)
{
    const QTemporaryDir folder;
    const QString older = folder.filePath(QStringLiteral("Aelter.fdb"));
    testsupport::writeOlderCashBasisBookkeeping(older);
    {
        platform::db::Connection granting;
        granting.attach(testsupport::embeddedParams(older));
        testsupport::grantOnEveryTable(granting, QStringLiteral("all"), QStringLiteral("ANNA"), true);
    }
    // The child works on a copy of its own.
    const QString path = folder.filePath(QStringLiteral("Buchhaltung.fdb"));
    ASSERT_TRUE(QFile::copy(older, path));

    QProcess child;
    ASSERT_TRUE(testsupport::killWhenSaid(child, QStringLiteral(UPGRADE_KILL_CHILD),
                                          {path, QString::number(GetParam().step)}, "STOPPED"));

    openAndCheck(path);
    openAndCheck(path);
}

INSTANTIATE_TEST_SUITE_P(Steps, UpgradeKillTest, testing::ValuesIn(killPoints()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
