/*
 * Tests that cost instances are saved, deleted and listed through the entry dialog, the management
 * list and CostInstanceWriter. Each refusal case checks the exact message recorded by prompts()
 * and compares costTables() snapshots to prove that nothing was written. Cases within a test run
 * in order on one fixture, so rows saved by earlier cases are still there for later ones. One test
 * holds an uncommitted insert open on a second connection, so that only the database key can
 * refuse the number.
 */
#include "CostBook.h"

#include "books/collection/TContoCollection.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"

#include <chrono>
#include <thread>

namespace coststest {

namespace {

// Renders each collection entry as "number name", for example "10 Werkstatt".
QStringList numbers(const books::KostenKontoList& list)
{
    QStringList texts;
    for (const auto& konto : list)
        texts << QString::number(konto->KostenKonto_Nr) + QLatin1Char(' ') + konto->KostenKonto_Name;
    return texts;
}

}  // namespace

using CostInstanceTest = CostBook;

TEST_F(CostInstanceTest, SaveRefusesIncompleteInputAndUsedNumbersAndConfirmsASaveWithEmptiedInputs)
{
    struct Case {
        const char* name;
        int nr;
        const char* bezeichnung;
        int st;
        QString message;   // the refusal or the confirmation
        bool saved;
    };
    // Cases run in sequence: 60 and 530 stay saved, and the collection checks after the loop
    // depend on both being stored.
    const Case cases[] = {
        {"number 0", 0, "Einkauf", 0, accounts::kKostenEingabenText, false},
        {"no name", 60, "  ", 0, accounts::kKostenEingabenText, false},
        {"a centre's number", 10, "Einkauf", 0, accounts::kKosteninstanzNrVergebenText, false},
        {"an object's number", 500, "Einkauf", 1, accounts::kKosteninstanzNrVergebenText, false},
        {"new centre", 60, "Einkauf", 0, QStringLiteral("Kostenstelle 60 Einkauf wurde gespeichert."), true},
        {"new object", 530, "Produkt D", 1, QStringLiteral("Kostenträger 530 Produkt D wurde gespeichert."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears earlier messages so each case sees only the one its own save produced.
        prompts().clearMessages();
        const QStringList before = costTables();
        erfassung().FormShow();
        erfassung().ceNr = c.nr;
        erfassung().eName = QString::fromLatin1(c.bezeichnung);
        erfassung().eBem = QStringLiteral("neu");
        erfassung().rgST = c.st;
        // cxButton2Click returns whether the instance was stored.
        const bool saved = erfassung().cxButton2Click();
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(prompts().messages(), QStringList{c.message});
        // A refused save must leave every cost table exactly as it was.
        if (!c.saved) {
            EXPECT_EQ(costTables(), before);
            continue;
        }
        // For the new centre the expected row is "Einkauf|0|neu".
        EXPECT_EQ(rowsOf(QStringLiteral("select KS_Name, ST, Bemerkung from Kosten_ST where KS_Nr = %1").arg(c.nr)),
                  QStringList{QStringLiteral("%1|%2|neu").arg(QString::fromLatin1(c.bezeichnung)).arg(c.st)});
        // The inputs are empty for the next instance.
        EXPECT_EQ(erfassung().ceNr, 0);
        EXPECT_TRUE(erfassung().eName.isEmpty());
    }
    // The collection's lists were reloaded at once, in number order.
    const auto& collection = *session().ContoCollection();
    // 60 Einkauf appears after 40, so the reloaded list is sorted by number and not by insert
    // time.
    EXPECT_EQ(numbers(collection.KostenStellen_KList),
              (QStringList{"10 Werkstatt", "20 Verwaltung", "30 Lager", "40 Kantine", "60 Einkauf"}));
    EXPECT_EQ(numbers(collection.KostenTraeger_KList),
              (QStringList{"500 Produkt A", "510 Produkt B", "520 Produkt C", "530 Produkt D"}));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

TEST_F(CostInstanceTest, ANumberAnotherUserTakesMeanwhileIsRefusedByTheKey)
{
    // The other user's insert is not committed when our check runs, so only the key can refuse.
    platform::db::Connection other;
    // The second connection sees the same database and starts its own transaction, so its row for
    // 70 stays uncommitted for now.
    other.attach(databaseParams());
    other.startTransaction();
    platform::db::Statement(other, QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (70, 'Fremd', 0)"))
        .execute();
    // The delay keeps the other transaction open while the writer checks and inserts number 70.
    std::thread commit([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    books::CostInstanceWriter writer(connection());
    const auto result = writer.insert({.KS_Nr = 70, .KS_Name = QStringLiteral("Eigen")});
    // Joining first ensures the commit has finished before the results are checked.
    commit.join();
    EXPECT_EQ(result, books::CostInstanceWriter::InsertResult::NumberInUse);
    // Only the other user's row survives under number 70.
    EXPECT_EQ(rowsOf(QStringLiteral("select KS_Name from Kosten_ST where KS_Nr = 70")), QStringList{"Fremd"});
}

TEST_F(CostInstanceTest, DeleteIsRefusedWhilePostingsBookingLinesOrKeyLinesNameTheInstance)
{
    struct Case {
        const char* name;
        int ksNr;               // 0: no row focused
        QString message;
    };
    const Case cases[] = {
        {"no row", 0, accounts::kKostenstelleWaehlenText},
        {"saved postings", 10, accounts::kKostenstellePositionenText},
        {"only postings of an unsaved batch", 20, accounts::kKostenstellePositionenText},
        {"a key line's centre", 30, accounts::kKostenstelleVerteilungText},
        {"a key line's object", 520, accounts::kKostenstelleVerteilungText},
        {"a cost-booking line's object", 510, accounts::kKostenstellePositionenText},
    };
    // The list must be shown before a row can be focused.
    verwaltung().KostenstellenClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clearMessages();
        const QStringList before = costTables();
        // Resetting to -1 makes the "no row" case see no focus, because focus() leaves the value
        // unchanged.
        verwaltung().FocusedRow = -1;
        if (c.ksNr != 0)
            focus(c.ksNr);
        // Each refusal returns false without asking the delete question and without touching any
        // table.
        EXPECT_FALSE(verwaltung().cxButton3Click());
        EXPECT_EQ(prompts().messages(), QStringList{c.message});
        EXPECT_TRUE(prompts().questionsAsked().isEmpty());
        EXPECT_EQ(costTables(), before);
    }
    EXPECT_TRUE(prompts().unexpected().isEmpty());
}

TEST_F(CostInstanceTest, DeleteAsksAndOnlyYesDeletesAndReloadsTheLists)
{
    verwaltung().KostenstellenClick();
    const QStringList before = costTables();
    // 40 Kantine is named by nothing, so deleting it gets past every refusal and reaches the
    // question.
    focus(40);
    // Answering no must leave the tables unchanged.
    prompts().expectQuestion(false, accounts::kKostenstelleLoeschenFrage);
    EXPECT_FALSE(verwaltung().cxButton3Click());
    EXPECT_EQ(costTables(), before);

    prompts().expectQuestion(true, accounts::kKostenstelleLoeschenFrage);
    EXPECT_TRUE(verwaltung().cxButton3Click());
    EXPECT_TRUE(rowsOf(QStringLiteral("select * from Kosten_ST where KS_Nr = 40")).isEmpty());
    // The seven fixture instances minus the deleted one leave six rows.
    EXPECT_EQ(verwaltung().KostenST->rowCount(), 6);
    EXPECT_EQ(session().ContoCollection()->FindKostenKonto(40), nullptr);
    EXPECT_TRUE(prompts().unexpected().isEmpty());
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

TEST_F(CostInstanceTest, TheListShowsEveryInstanceAndOnlyPostingsOfSavedBookings)
{
    verwaltung().KostenstellenClick();
    EXPECT_TRUE(verwaltung().Showing);
    // The seven rows are four centres and three objects.
    EXPECT_EQ(verwaltung().KostenST->rowCount(), 7);
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from Kosten_ST_Positionen")), QStringList{"5"});
    const auto& positions = *verwaltung().KostenSTPositions;
    // The table holds five postings, but the list shows four: the Stapel 1 posting of centre 20 is
    // left out.
    ASSERT_EQ(positions.rowCount(), 4);
    for (int row = 0; row < positions.rowCount(); ++row)
        EXPECT_NE(positions.value(row, QStringLiteral("Kosten_ST_Nr")), platform::db::Value(std::int64_t{20}));

    // Closing reloads the collection's lists.
    execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (80, 'Spedition', 0)"));
    verwaltung().FormClose();
    EXPECT_NE(session().ContoCollection()->FindKostenKonto(80), nullptr);
    EXPECT_FALSE(verwaltung().Showing);
}

TEST_F(CostInstanceTest, TheListOrdersPostingsByInstanceThenNumberAsTheDatabaseWould)
{
    // Written out of instance order, so the table's own order is not the list's.
    addPosting(500, 4000, "10.00", QDate(2025, 5, 2), 0);
    addPosting(30, 6000, "20.00", QDate(2025, 5, 3), 0);
    addPosting(10, 4000, "30.00", QDate(2025, 5, 4), 0);
    // This posting is in an unsaved batch, so the list must leave it out.
    addPosting(30, 4000, "40.00", QDate(2025, 5, 5), 1);
    addPosting(30, 4000, "50.00", QDate(2025, 5, 6), 0);
    verwaltung().KostenstellenClick();

    platform::db::Statement ordered(connection(), QStringLiteral(
        "select ID, Kosten_ST_Nr, KBuchung_Nr, BelegDatum, KostenArt_Nr, Betrag, Stapel from Kosten_ST_Positionen "
        "where Stapel = 0 order by Kosten_ST_Nr, ID"));
    // The expected grid comes from the database's own ordering, by Kosten_ST_Nr and then ID,
    // restricted to saved postings.
    const auto expected = platform::grid::GridData::fromStatement(ordered);
    const auto& listed = *verwaltung().KostenSTPositions;
    ASSERT_EQ(listed.columnNames(), expected->columnNames());
    // Four of the fixture plus four of the five added here, since one of the added postings has
    // Stapel 1.
    ASSERT_EQ(listed.rowCount(), 8);  // four of the fixture, four written here
    ASSERT_EQ(listed.rowCount(), expected->rowCount());
    // Compares every cell, so both the order and the values must match the database query.
    for (int row = 0; row < listed.rowCount(); ++row)
        for (int column = 0; column < listed.columnCount(); ++column)
            EXPECT_EQ(listed.value(row, column), expected->value(row, column)) << "row " << row << ", column " << column;
}

}  // namespace coststest
