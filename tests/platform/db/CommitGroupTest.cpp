#include "platform/db/CommitGroup.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

class CommitGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().executeScript(QStringLiteral("create table Probe (ID integer not null primary key, Name varchar(10));"));
        other.attach(db.params());
    }

    // Rows another connection sees: what is committed.
    std::int64_t committedRows() { return testsupport::scalar(other, QStringLiteral("select count(*) from Probe")); }

    // One unit: inserts `id` under a savepoint of the group, and commits the group when it is due.
    void insertUnit(CommitGroup& group, int id)
    {
        group.run([&] {
            TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            Statement(db.connection(), QStringLiteral("insert into Probe (ID) values (:ID)")).setInt("ID", id).execute();
            unit.commit();
        });
        if (group.due())
            group.commit();
    }

    testsupport::TempDatabase db;
    Connection other;
};

TEST_F(CommitGroupTest, AFailedUnitIsUndoneAloneAndTheGroupIsCommittedAsAWhole)
{
    CommitGroup group(db.connection());
    insertUnit(group, 1);
    EXPECT_THROW(insertUnit(group, 1), DbError);  // duplicate key: this unit only
    insertUnit(group, 2);
    EXPECT_TRUE(group.holding());
    EXPECT_EQ(committedRows(), 0);
    group.commit();
    EXPECT_EQ(committedRows(), 2);
    EXPECT_FALSE(db.connection().inTransaction());
}

// A unit's own work may nest a guard of its own (a posting under the unit's savepoint).
TEST_F(CommitGroupTest, GuardsNestWithinAUnit)
{
    CommitGroup group(db.connection());
    group.run([&] {
        TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
        Statement(db.connection(), QStringLiteral("insert into Probe (ID) values (1)")).execute();
        {
            TransactionGuard inner(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            Statement(db.connection(), QStringLiteral("insert into Probe (ID) values (2)")).execute();
            inner.rollback();
        }
        {
            TransactionGuard inner(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            Statement(db.connection(), QStringLiteral("insert into Probe (ID) values (3)")).execute();
            inner.commit();
        }
        unit.commit();
    });
    group.commit();
    EXPECT_EQ(testsupport::scalar(other, QStringLiteral("select sum(ID) from Probe")), 4);
}

// Savepoints go by their level: a guard rolled back takes the work of the guards nested in it
// along, and a guard after it at the same level leaves the work of those before it alone.
TEST_F(CommitGroupTest, AGuardRolledBackTakesItsNestedWorkAlongAndLeavesTheWorkBeforeIt)
{
    const auto insert = [&](int id) {
        Statement(db.connection(), QStringLiteral("insert into Probe (ID) values (:ID)")).setInt("ID", id).execute();
    };
    CommitGroup group(db.connection());
    group.run([&] {
        {
            TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            insert(1);
            TransactionGuard inner(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            insert(2);
            inner.commit();
            unit.rollback();
        }
        for (const int id : {3, 5}) {
            TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            {
                TransactionGuard inner(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
                insert(id + 1);
            }   // not committed: undone
            insert(id);
            unit.commit();
        }
        {
            TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            insert(7);
        }   // undone alone
    });
    group.commit();
    EXPECT_EQ(committedRows(), 2);
    EXPECT_EQ(testsupport::scalar(other, QStringLiteral("select sum(ID) from Probe")), 8);   // 3 and 5
}

TEST_F(CommitGroupTest, AGroupIsCommittedWhenFullOrOpenTooLong)
{
    CommitGroup bySize(db.connection(), {3, std::chrono::hours(1)});
    insertUnit(bySize, 1);
    insertUnit(bySize, 2);
    EXPECT_EQ(committedRows(), 0);
    insertUnit(bySize, 3);
    EXPECT_EQ(committedRows(), 3);
    EXPECT_FALSE(bySize.holding());

    CommitGroup byTime(db.connection(), {1000, std::chrono::milliseconds(0)});
    insertUnit(byTime, 4);
    EXPECT_EQ(committedRows(), 4);
}

TEST_F(CommitGroupTest, AnInterruptedGroupLeavesNothingOfItsUnits)
{
    {
        CommitGroup group(db.connection());
        insertUnit(group, 1);
        insertUnit(group, 2);
    }
    EXPECT_FALSE(db.connection().inTransaction());
    EXPECT_EQ(committedRows(), 0);
}

// A unit that meets a lock conflict is undone alone; the group's earlier units stay and commit.
TEST_F(CommitGroupTest, AUnitThatMeetsALockConflictLeavesTheEarlierUnits)
{
    Statement(db.connection(), QStringLiteral("insert into Probe (ID, Name) values (100, 'x')")).execute();
    TransactionGuard holding(other);
    Statement(other, QStringLiteral("update Probe set Name = 'y' where ID = 100")).execute();

    CommitGroup group(db.connection());
    insertUnit(group, 1);
    try {
        group.run([&] {
            TransactionGuard unit(db.connection(), Isolation::ReadCommitted, Nesting::Savepoint);
            Statement(db.connection(), QStringLiteral("update Probe set Name = 'z' where ID = 100")).execute();
            unit.commit();
        });
        ADD_FAILURE() << "updated a row another transaction holds";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isLockConflict()) << error.message().toStdString();
    }
    group.commit();
    holding.rollback();
    EXPECT_EQ(committedRows(), 2);
}

}  // namespace
