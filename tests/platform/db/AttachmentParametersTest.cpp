/*
 * Checks that the attachment parameters ask for an engine configuration only when the database
 * names a file of the embedded engine, and that such attachments then run as configured.
 * `sentConfig` builds the parameter bytes with `attachmentParameters` and parses them back through
 * the Firebird DPB builder to find the `isc_dpb_config` string. `setEmbeddedGarbageCollection`
 * changes what later attachments are given, so the test that switches it sets it back to
 * `Cooperative` straight away. The `CooperativeCollection` fixture attaches twice to one temporary
 * database of 1000 rows. It uses `versionsRemovedBy` to count which attachment removes the old row
 * versions the other left behind.
 */
#include "platform/db/AttachmentParameters.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/TransactionGuard.h"
#include "support/GarbageCollection.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <string>
#include <ostream>

using namespace platform::db;
using testsupport::scalar;
using testsupport::versionsRemovedBy;

namespace {

// The engine configuration the attachment parameters carry, read back as the engine reads them;
// "none" where they carry none.
std::string sentConfig(const QString& database)
{
    ConnectionParams params;
    params.database = database;
    // The same bytes `attachmentParameters` produces for a real attachment, built from nothing but
    // the database name.
    const QByteArray dpb = attachmentParameters(params);
    return fb::guarded([&]() -> std::string {
        fb::Status status;
        // The builder is created over the finished bytes as a DPB, so it parses them item by item
        // as the engine does instead of starting empty.
        const fb::Builder reader(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB,
                                                           reinterpret_cast<const unsigned char*>(dpb.constData()),
                                                           static_cast<unsigned>(dpb.size())));
        // Without a config item the function returns the marker "none", which the server cases
        // expect.
        if (!reader->findFirst(&status, isc_dpb_config))
            return "none";
        // The config item holds one string, possibly of several lines, returned unchanged for an
        // exact comparison.
        return reader->getString(&status);
    });
}

TEST(AttachmentParameters, OnlyAFileOfTheEmbeddedEngineAsksForCooperativeCollectionAndItsCache)
{
    // The expected page count comes from the same `embeddedCachePages(kPageSize)` the code under
    // test uses, so a change of page size moves both sides.
    const std::string cache = "DefaultDbCachePages=" + std::to_string(embeddedCachePages(kPageSize));
    // The cooperative configuration is two lines, with the policy line before the cache line;
    // `sentConfig` must return exactly this text.
    const std::string cooperative = "GCPolicy=cooperative\n" + cache;
    const struct {
        const char* name;
        QString database;
        std::string config;
    } cases[] = {
        {"a file", QStringLiteral("/tmp/brevalo/DB/Muster AG.fdb"), cooperative},
        {"a file named relative to the program folder", QStringLiteral("DB/Muster.fdb"), cooperative},
        {"the multi-user name on a Linux server", QStringLiteral("127.0.0.1/3050:/srv/brevalo/DB/Muster.fdb"), "none"},
        {"the multi-user name on a Windows server", QStringLiteral("192.168.1.5/3050:C:\\Brevalo\\DB\\Muster.fdb"), "none"},
        {"a server without a port", QStringLiteral("buchhaltung:/srv/brevalo/DB/Muster.fdb"), "none"},
        {"a server by protocol", QStringLiteral("inet://buchhaltung/srv/brevalo/DB/Muster.fdb"), "none"},
        {"a server by its IPv6 address", QStringLiteral("[::1]/3050:/srv/brevalo/DB/Muster.fdb"), "none"},
    };
    // The case name is streamed into each failure, so a failing name points to its row of the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(sentConfig(c.database), c.config) << c.name;

    // The benchmarks' switch to the engine's own policy keeps the cache.
    setEmbeddedGarbageCollection(GarbageCollection::EngineDefault);
    // Only the file case is tried under `EngineDefault`, because server names carry no
    // configuration under either policy.
    const std::string engines = sentConfig(QStringLiteral("/tmp/brevalo/DB/Muster AG.fdb"));
    // The policy is restored before the comparison, so the tests after this one attach under the
    // cooperative policy again whatever the result.
    setEmbeddedGarbageCollection(GarbageCollection::Cooperative);
    // Under the engine's own policy the `GCPolicy` line is dropped and only the cache line
    // remains.
    EXPECT_EQ(engines, cache);
}

// One read's outcome: the sum of V and the number of old versions it removed, compared as a pair
// through the defaulted `==`.
struct Read {
    std::int64_t sum = 0;
    std::int64_t removed = 0;
    bool operator==(const Read&) const = default;
};

// Lets gtest print a `Read` in a failure message instead of its raw bytes.
void PrintTo(const Read& read, std::ostream* out)
{
    *out << "sum " << read.sum << ", " << read.removed << " old versions removed";
}

// Two attachments of one process to one embedded file, as the open bookkeeping and the second
// connection of a year-end or a table import are.
class CooperativeCollection : public ::testing::Test {
protected:
    // Must equal the 1000 of the script's loop, because the tests expect sums and removal counts
    // in multiples of it.
    static constexpr int kRows = 1000;

    // The table is created and filled through the fixture's own connection before `other`
    // attaches, so both attachments see the same committed rows.
    void SetUp() override
    {
        writer().executeScript(QStringLiteral(R"(
            create table Probe (ID integer not null primary key, V integer not null);
            set term ^;
            execute block as
              declare i integer = 0;
            begin
              while (i < 1000) do begin
                insert into Probe values (:i, 0);
                i = i + 1;
              end
            end^
            set term ;^
        )"));
        other.attach(db.params());
    }

    // `writer` is the connection `TempDatabase` opened; `other` is the second attachment made in
    // `SetUp`.
    Connection& writer() { return db.connection(); }

    // One update over all rows gives each of the 1000 rows a new version and leaves its previous
    // version behind for some reader to remove.
    static void setEveryRowTo(Connection& connection, int value)
    {
        connection.execute(QStringLiteral("update Probe set V = ") + QString::number(value));
    }

    // The sum of V that `connection` reads, and how many old versions it removed on the way.
    static Read readAll(Connection& connection)
    {
        // The removal count is read before and after the select on the same connection; the
        // difference is what this one read removed.
        const std::int64_t before = versionsRemovedBy(connection);
        const std::int64_t sum = scalar(connection, QStringLiteral("select sum(V) from Probe"));
        return {sum, versionsRemovedBy(connection) - before};
    }

    // Declared before `other`, so `other` is destroyed first and detaches while the database still
    // exists.
    testsupport::TempDatabase db;
    Connection other;
};

// Neither attachment may report a background collector, and the second must have the cache size
// both attachments were given.
TEST_F(CooperativeCollection, RunsWithoutABackgroundCollectorAndWithItsOwnCache)
{
    EXPECT_FALSE(testsupport::backgroundCollectorRuns(writer()));
    EXPECT_FALSE(testsupport::backgroundCollectorRuns(other));
    EXPECT_EQ(scalar(other, QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")), embeddedCachePages(kPageSize));
}

TEST_F(CooperativeCollection, EachAttachmentSeesAndRemovesTheOldVersionsTheOtherLeft)
{
    // After the writer sets V to 1, `other` reads sum 1000 and removes all 1000 old versions,
    // because no transaction still needs them.
    setEveryRowTo(writer(), 1);
    EXPECT_EQ(readAll(other), (Read{kRows, kRows}));

    // The roles swap: the writer's read gives sum 2000 and removes the 1000 versions that `other`
    // left.
    setEveryRowTo(other, 2);
    EXPECT_EQ(readAll(writer()), (Read{2 * kRows, kRows}));
    // A second read by `other` right after finds no more old versions to remove.
    EXPECT_EQ(readAll(other).removed, 0) << "nothing left to remove";
}

TEST_F(CooperativeCollection, AVersionAnOpenSnapshotStillReadsStaysUntilItEnds)
{
    // The snapshot starts while every V is still 0 and keeps reading those versions until it ends.
    TransactionGuard snapshot(other, Isolation::Snapshot);
    EXPECT_EQ(readAll(other).sum, 0);

    setEveryRowTo(writer(), 3);
    // The writer's read sees 3000 but removes nothing, because the open snapshot still reads the
    // old versions.
    EXPECT_EQ(readAll(writer()), (Read{3 * kRows, 0}));
    EXPECT_EQ(scalar(other, QStringLiteral("select sum(V) from Probe")), 0) << "the snapshot still reads its rows";

    snapshot.commit();
    // Once the snapshot commits, the writer's next read removes all 1000 versions it kept.
    EXPECT_EQ(readAll(writer()), (Read{3 * kRows, kRows}));
}

}  // namespace
