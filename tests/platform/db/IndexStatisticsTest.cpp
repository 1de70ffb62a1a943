#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

// A ledger and a chart indexed as the books' are, as small as shows the optimiser's choice: 40
// accounts in 4 classes, each ledger row on one account and one day of 2025.
class IndexStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().executeScript(QStringLiteral(R"(
            create table Chart (Nr integer not null, Klasse smallint not null);
            create index IX_Chart_Nr on Chart (Nr);
            create index IX_Chart_Klasse on Chart (Klasse, Nr);
            create table Ledger (ID integer not null primary key, Nr integer not null, Datum date not null);
            create index IX_Ledger_Nr_Datum on Ledger (Nr, Datum);
            create index "Ledger by date" on Ledger (Datum);
            create index IX_Ledger_Off on Ledger (ID, Nr);
            alter index IX_Ledger_Off inactive;
            create global temporary table Scratch (Nr integer not null) on commit preserve rows;
            create index IX_Scratch_Nr on Scratch (Nr);
        )"));
        TransactionGuard transaction(db.connection());
        Statement account(db.connection(), QStringLiteral("insert into Chart (Nr, Klasse) values (:Nr, :Klasse)"));
        for (int nr = 1; nr <= 40; ++nr)
            account.setInt("Nr", nr).setInt("Klasse", nr % 4 + 1).execute();
        transaction.commit();
    }

    // Adds ledger rows up to `rows` in all.
    void fillLedger(int rows)
    {
        TransactionGuard transaction(db.connection());
        Statement row(db.connection(), QStringLiteral(
            "insert into Ledger (ID, Nr, Datum) values (:ID, :Nr, dateadd(mod(:ID, 365) day to date '2025-01-01'))"));
        for (int id = ledgerRows + 1; id <= rows; ++id)
            row.setInt("ID", id).setInt("Nr", id % 40 + 1).execute();
        ledgerRows = rows;
        transaction.commit();
    }

    double selectivity(const QString& index)
    {
        Statement query(db.connection(), QStringLiteral(
            "select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = :Name"));
        query.setString("Name", index).execute();
        EXPECT_TRUE(query.next()) << index.toStdString();
        const double value = query.getDouble(0);
        query.close();
        return value;
    }

    testsupport::TempDatabase db;
    int ledgerRows = 0;
};

TEST_F(IndexStatisticsTest, EveryIndexOfTheTablesGetsItsSelectivityAndTheOthersAreLeftAlone)
{
    fillLedger(2000);
    EXPECT_EQ(selectivity("IX_LEDGER_NR_DATUM"), 0.0);

    EXPECT_TRUE(recomputeIndexStatistics(db.connection()));

    const struct {
        const char* index;
        double selectivity;
    } cases[] = {
        {"IX_CHART_NR", 1.0 / 40},
        {"IX_LEDGER_NR_DATUM", 1.0 / 2000},
        {"Ledger by date", 1.0 / 365},  // a name only quoting keeps whole
        {"IX_LEDGER_OFF", 0.0},         // inactive: nothing to count
        {"IX_SCRATCH_NR", 0.0},         // a temporary table's rows are one attachment's
    };
    for (const auto& c : cases)
        EXPECT_NEAR(selectivity(c.index), c.selectivity, 1e-9) << c.index;
    EXPECT_EQ(rowsSeenByStatistics(db.connection(), QStringLiteral("Ledger")), 2000);
    EXPECT_EQ(rowsSeenByStatistics(db.connection(), QStringLiteral("Chart")), 0) << "no primary key to tell";
}

// The fault the statistics mend: without them the optimiser walks the ledger's date index and looks
// up the account of every row; with them it reads the accounts of the classes first and each one's
// rows by the ledger's account index.
TEST_F(IndexStatisticsTest, TheStatisticsLeadTheJoinOfLedgerAndChartThroughTheAccounts)
{
    fillLedger(20000);
    const QString ledgerOfClasses = QStringLiteral(
        "select sum(l.ID) from Chart c join Ledger l on l.Nr = c.Nr "
        "where c.Klasse <= :Klasse and l.Datum between :Von and :Bis");
    EXPECT_EQ(queryPlan(db.connection(), ledgerOfClasses).toStdString(),
              "PLAN JOIN (L INDEX (Ledger by date), C INDEX (IX_CHART_NR, IX_CHART_KLASSE))");
    recomputeIndexStatistics(db.connection());
    EXPECT_EQ(queryPlan(db.connection(), ledgerOfClasses).toStdString(),
              "PLAN JOIN (C INDEX (IX_CHART_KLASSE), L INDEX (IX_LEDGER_NR_DATUM))");
}

TEST_F(IndexStatisticsTest, OpeningRecomputesOnlyWhenTheTableHasGrownWellPastWhatTheStatisticsSaw)
{
    const struct {
        const char* step;
        int rows;
        bool recomputed;
        std::int64_t seenAfter;
    } steps[] = {
        {"a small book is left alone", 999, false, 0},
        {"1,000 rows where the statistics saw none", 1000, true, 1000},
        {"half as many again", 1500, false, 1000},
        {"twice what they saw", 2000, true, 2000},
    };
    for (const auto& step : steps) {
        fillLedger(step.rows);
        EXPECT_EQ(recomputeIndexStatisticsIfGrown(db.connection(), QStringLiteral("Ledger")), step.recomputed) << step.step;
        EXPECT_EQ(rowsSeenByStatistics(db.connection(), QStringLiteral("Ledger")), step.seenAfter) << step.step;
    }
    EXPECT_THROW(recomputeIndexStatisticsIfGrown(db.connection(), QStringLiteral("Fehlt")), DbError);
}

}  // namespace
