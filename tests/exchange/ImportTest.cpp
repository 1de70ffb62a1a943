// "Import" › "Brevalo DB" between two posting bookkeepings: replace and add, the refusals at
// opening (also of a cut-off, an empty and an oversized file) and at the question, a duplicate key
// that rolls the whole table back, and a copied account that the posting engine can book on at once.

#include "ArchiveFiles.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "books/collection/TContoCollection.h"
#include "exchange/DataExchange.h"
#include "exchange/TImport.h"
#include "platform/db/IndexStatistics.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::PostingBookkeeping;

const QString kDone = QStringLiteral("Import erfolgreich abgeschlossen!");

class ImportTest : public ::testing::Test {
protected:
    testsupport::InSession<testsupport::PostingBookkeeping> target;
    testsupport::InSession<testsupport::PostingBookkeeping> source;

    // Records the target's own database path as the open bookkeeping's file name; the "own file"
    // refusal case later opens exactly this path.
    void SetUp() override { target.session().State().BH_FileName = target.databaseParams().database; }

    exchange::TImport& import() { return target.session().Exchange().Import(); }
    platform::ScriptedPrompts& prompts() { return target.prompts(); }

    // Queues the answer to the file dialog before the click that opens it, so the scripted prompts
    // hand `path` to the import.
    void open(const QString& path)
    {
        prompts().expectOpenFile(path);
        import().FormShow();
        import().cxButton1Click();
    }

    // Picks the table, fires the close-up handler so the form reacts to the choice, and sets the
    // mode before clicking import; 0 replaces the table after a question and 1 adds rows.
    void importTable(const QString& table, int mode)
    {
        import().cxComboBox1 = table;
        import().cxComboBox1PropertiesCloseUp();
        import().cxRadioGroup1 = mode;
        import().cxButton2Click();
    }
};

// The source gains debtor 100003 next to the two the template already holds, so replacing
// Debitoren leaves 3 rows; its two postings are added to a Buchung table that starts empty, so
// that table ends with 2 rows.
TEST_F(ImportTest, ReplacesAPartnerTableAndAddsJournalRows)
{
    source.addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Neu AG"), QStringLiteral("CHF"));
    for (const char* amount : {"120.00", "80.00"})
        ASSERT_EQ(source.post(source.request(1000, 3200, amount, QStringLiteral("0"))).result,
                  posting::PostingResult::Posted);
    open(source.databaseParams().database);
    ASSERT_TRUE(import().cxComboBox1Enabled);

    prompts().expectQuestion(true, QStringLiteral("Alle Zeilen der Tabelle Debitoren werden ersetzt. Fortfahren?"));
    importTable(QStringLiteral("Debitoren"), 0);
    EXPECT_EQ(prompts().messages(), QStringList{kDone});
    EXPECT_EQ(target.rows("Debitoren"), 3);
    EXPECT_EQ(platform::db::rowsSeenByStatistics(target.connection(), QStringLiteral("Debitoren")), 3)
        << "the imported table's indexes are counted";

    // Clears the first import's message so the second import's message list can be compared whole.
    prompts().clearMessages();
    importTable(QStringLiteral("Buchung"), 1);
    EXPECT_EQ(prompts().messages(), QStringList{kDone});
    EXPECT_EQ(target.rows("Buchung"), 2);
    EXPECT_EQ(platform::db::rowsSeenByStatistics(target.connection(), QStringLiteral("Buchung")), 2);
    // Every prompt the import raised was one the test had queued.
    EXPECT_TRUE(prompts().unexpected().isEmpty());
}

TEST_F(ImportTest, RefusesAtOpeningAndWritesNothing)
{
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(QStringLiteral("Text.fdb"));
    // 20000 bytes of 'x' make a file that exists and has content but is not a Firebird database.
    exchangetest::writeFile(text, QByteArray(20000, 'x'));
    // A copy of the template without the bookkeeping's settings row.
    testsupport::TemplateCopy noBookkeeping;
    testsupport::InSession<testsupport::PostingBookkeeping> otherChart;
    // A bookkeeping that differs from the target only in its chart of accounts.
    otherChart.execute(QStringLiteral("update Buchhaltung set KontenPlan_ID = 2"));
    struct Case {
        const char* name;
        QString path;
        QString expected;
    };
    const QByteArray database = exchangetest::readFile(source.databaseParams().database);
    // Writes the first `size` bytes of the source database, so the file starts like a real
    // database but stops early.
    const auto cut = [&](const char* name, qsizetype size) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        exchangetest::writeFile(path, database.left(size));
        return path;
    };
    // 3 GB, sparse: no bookkeeping is that large.
    const QString oversized = QDir(dir.path()).filePath(QStringLiteral("Gross.fdb"));
    exchangetest::writeFile(oversized, {});
    // Resizing an empty file to 3 GB allocates no data, so the file is large on disk only in name.
    ASSERT_TRUE(QFile(oversized).resize(3LL * 1024 * 1024 * 1024));
    const QString damaged = QStringLiteral("Fehler bei DB-Zugriff!\nDie Datei ist keine Brevalo-Datenbank oder sie ist beschädigt.");
    const Case cases[] = {
        {"empty", cut("Leer.fdb", 0), damaged},
        {"cut in the header", cut("Kopf.fdb", 1000), damaged},
        {"cut in half", cut("Halb.fdb", database.size() / 2), damaged},
        {"oversized", oversized, QStringLiteral("Import-DB muss eine Firebird DB sein!")},
        {"no Firebird file", text, QStringLiteral("Import-DB muss eine Firebird DB sein!")},
        {"own file", target.databaseParams().database,
         QStringLiteral("Die Import-DB darf nicht die geöffnete Buchhaltung sein!")},
        {"no settings row", noBookkeeping.path(), QStringLiteral("Die Import-DB ist keine Buchhaltung!")},
        {"other chart", otherChart.databaseParams().database,
         QStringLiteral("Die Import-DB hat einen anderen Kontenplan als die geöffnete Buchhaltung!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clearMessages();
        open(c.path);
        // Each refusal shows exactly one message, leaves the table choice disabled and closes the
        // connection to the import database.
        ASSERT_EQ(prompts().messages().size(), 1);
        EXPECT_TRUE(prompts().messages().front().startsWith(c.expected)) << prompts().messages().front().toStdString();
        EXPECT_FALSE(import().cxComboBox1Enabled);
        EXPECT_FALSE(target.session().UniDBConnection2().isConnected());
    }
    prompts().clearMessages();
    import().cxButton2Click();
    EXPECT_EQ(prompts().messages(), QStringList{QStringLiteral("Bitte wählen Sie eine Tabelle aus!")});
}

TEST_F(ImportTest, NoToTheQuestionAndADuplicateKeyLeaveTheTableAsItWas)
{
    source.addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Neu AG"), QStringLiteral("CHF"));
    // The target keeps only 100002, while the source holds 100001, 100002 and 100003.
    target.execute(QStringLiteral("delete from Debitoren where Debitor_Nr = 100001"));
    open(source.databaseParams().database);

    // Answering no stops the replace before any change: no message appears and the single row
    // stays.
    prompts().expectQuestion(false, QStringLiteral("Tabelle Debitoren"));
    importTable(QStringLiteral("Debitoren"), 0);
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(target.rows("Debitoren"), 1);

    // 100001 goes in first, then 100002 is a duplicate: the whole table rolls back.
    importTable(QStringLiteral("Debitoren"), 1);
    ASSERT_EQ(prompts().messages().size(), 1);
    EXPECT_TRUE(prompts().lastMessage().startsWith(
        QStringLiteral("Der Import wurde abgebrochen, die Tabelle Debitoren ist unverändert:\n")))
        << prompts().lastMessage().toStdString();
    // Still 1 row, because the rollback also removes the 100001 that had already gone in.
    EXPECT_EQ(target.rows("Debitoren"), 1);
}

TEST_F(ImportTest, ACopiedAccountReachesTheCollectionAndTheEngine)
{
    source.addKonto(1030, QStringLiteral("Post"), 1);
    open(source.databaseParams().database);
    // The question's wording is not checked here; answering yes lets the replace run.
    prompts().expectQuestion(true);
    importTable(QStringLiteral("Konto"), 0);
    ASSERT_EQ(prompts().messages(), QStringList{kDone});

    // The imported account is visible in the target's in-memory account collection, not only in
    // its table.
    ASSERT_NE(target.session().ContoCollection()->FindKonto(1030), nullptr);
    // Every writer starts its run with its poster, which reads the accounts from the collection.
    ASSERT_TRUE(target.poster().start());
    // Booking onto the imported account 1030 succeeds in the same session, with no reopening.
    EXPECT_EQ(target.post(target.request(1030, 3200, "10.00", QStringLiteral("0"))).result, posting::PostingResult::Posted);
}

}  // namespace
