/*
 * Checks that a `ColumnMap<Probe>` maps struct fields to columns in three ways. It reads rows
 * through its select list, it binds an update-or-insert statement keyed on ID, and it feeds
 * `SetColumnsInserter`, which writes only the optional fields that are set. `probeColumns` builds
 * the map once, and each test uses the fixture's table, whose not-null columns carry defaults.
 * `read` selects one row by ID through the map and returns an empty `Probe` when no row is found.
 */
#include "platform/db/ColumnMap.h"
#include "platform/db/SetColumnsInserter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

using platform::Money;
using platform::db::ColumnMap;
using platform::db::Statement;

namespace {

// A row whose optional fields may be left unset: their columns then take the table's defaults.
struct Probe {
    // `ID` is a plain field; only the `std::optional` fields can be left out of an insert.
    int ID = 0;
    std::optional<QString> Name;
    std::optional<int> Menge;
    std::optional<Money> Betrag;
    // `Datum` is not optional: the inserter always names it, and an invalid date is written as
    // NULL.
    QDate Datum;
    std::optional<QString> Notiz;
};

const ColumnMap<Probe>& probeColumns()
{
    // A function-local static, built by the lambda on first use and shared by every later call.
    static const ColumnMap<Probe> map = [] {
        ColumnMap<Probe> m;
        // Each `add` returns the map, so all six fields are registered in a single chain.
        m.add("ID", &Probe::ID)
            .add("Name", &Probe::Name)
            .add("Menge", &Probe::Menge)
            .add("Betrag", &Probe::Betrag)
            .add("Datum", &Probe::Datum)
            .add("Notiz", &Probe::Notiz);
        return m;
    }();
    return map;
}

class ColumnMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Name, Menge and Betrag are not null with defaults, so an unset field must be left out of
        // the insert rather than sent as NULL.
        db.connection().executeScript(QStringLiteral(R"(
            create table Probe (
              ID integer not null primary key,
              Name varchar(40) default 'e' not null,
              Menge integer default 7 not null,
              Betrag numeric(18,4) default 12.5 not null,
              Datum date,
              Notiz varchar(40));
        )"));
    }

    Probe read(int id)
    {
        // The map's select list fills `%1`, so the columns read are exactly those the map knows.
        Statement select(db.connection(), QStringLiteral("select %1 from Probe where ID = :ID").arg(probeColumns().selectList()));
        select.setInt(QStringLiteral("ID"), id);
        const std::vector<Probe> rows = probeColumns().readAll(select);
        EXPECT_EQ(rows.size(), 1u);
        // When no row comes back, the failed expectation above is reported and an empty `Probe` is
        // returned instead of calling `front()` on an empty vector.
        return rows.empty() ? Probe{} : rows.front();
    }

    testsupport::TempDatabase db;
};

TEST_F(ColumnMapTest, InsertOfTheSetColumnsLeavesTheRestToTheTableDefaults)
{
    platform::db::SetColumnsInserter<Probe> inserter(db.connection(), probeColumns(), QStringLiteral("Probe"));
    // Every optional field is left empty, so this row takes all of the table's defaults.
    inserter.insert(Probe{1, {}, {}, {}, {}, {}});
    Probe full{2, QStringLiteral("Müller"), 3, Money::fromCents(-450), QDate(2026, 3, 31), QStringLiteral("Notiz")};
    inserter.insert(full);
    // Only Menge is set, and it is set to 0.
    inserter.insert(Probe{3, {}, 0, {}, {}, {}});

    const Probe defaults = read(1);
    EXPECT_EQ(defaults.Name, QStringLiteral("e"));
    EXPECT_EQ(defaults.Menge, 7);
    // The column default 12.5 reads back as 1250 cents.
    EXPECT_EQ(defaults.Betrag, Money::fromCents(1250));
    EXPECT_FALSE(defaults.Datum.isValid()) << "a plain field is always named; an invalid date is NULL";
    EXPECT_EQ(defaults.Notiz, std::nullopt);

    const Probe written = read(2);
    EXPECT_EQ(written.Name, full.Name);
    EXPECT_EQ(written.Menge, full.Menge);
    EXPECT_EQ(written.Betrag, full.Betrag);
    EXPECT_EQ(written.Datum, full.Datum);
    EXPECT_EQ(written.Notiz, full.Notiz);

    EXPECT_EQ(read(3).Menge, 0) << "zero is a value the caller set, not a missing one";
}

TEST_F(ColumnMapTest, UpdateOrInsertMatchesTheRowByItsKey)
{
    // The statement is generated for table Probe with ID as the key used to match rows.
    Statement upsert(db.connection(), probeColumns().updateOrInsertSql(QStringLiteral("Probe"), QStringLiteral("ID")));
    Probe row{5, QStringLiteral("Alt"), 1, Money::fromWhole(1), {}, {}};
    probeColumns().bind(upsert, row);
    upsert.execute();
    row.Name = QStringLiteral("Neu");
    row.Notiz = QStringLiteral("zweimal");
    // The same prepared statement is bound again with the changed row; its second execution must
    // update row 5, not add a row.
    probeColumns().bind(upsert, row);
    upsert.execute();

    Statement count(db.connection(), QStringLiteral("select count(*) from Probe"));
    count.execute();
    ASSERT_TRUE(count.next());
    // A single row shows that the second execution matched ID 5.
    EXPECT_EQ(count.getInt(0), 1);
    EXPECT_EQ(read(5).Name, QStringLiteral("Neu"));
    EXPECT_EQ(read(5).Notiz, QStringLiteral("zweimal"));
}

}  // namespace
