// The table copier between two template copies: columns by name, layout refusals, values that do
// not fit, NULL to default, blobs, stored order, key generators; and the journal of a posting
// bookkeeping copied into another, which must go on posting.

#include "support/PostingBookkeeping.h"
#include "support/TempDatabase.h"

#include "books/generators/Generators.h"
#include "books/tablecopy/TableCopier.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

using books::CopyMode;
using books::TableCopier;
using books::TableCopyError;
using testsupport::scalar;

// source and target are two separate template copies. copy() runs the copier inside a transaction
// on the target and commits only after copy() returns, so a throw skips the commit.
class TableCopierTest : public ::testing::Test {
protected:
    testsupport::TemplateCopy source;
    testsupport::TemplateCopy target;

    void sourceSql(const QString& script) { source.connection().executeScript(script); }
    void targetSql(const QString& script) { target.connection().executeScript(script); }

    std::int64_t copy(const QString& table, CopyMode mode = CopyMode::Add)
    {
        platform::db::TransactionGuard transaction(target.connection());
        TableCopier copier(source.connection(), target.connection(), table);
        // The return value is the number of rows the copier reports as written.
        const std::int64_t rows = copier.copy(mode);
        transaction.commit();
        return rows;
    }

    // The refusal's text; empty when the copy went through.
    QString refusal(const QString& table)
    {
        try {
            copy(table);
        } catch (const TableCopyError& error) {
            // Only TableCopyError is turned into a text. Any other exception propagates and fails
            // the test.
            return error.message();
        }
        return {};
    }

    // Collects the first column of every row in the order the query returns them. NULL is shown as
    // the word "NULL", so it stays distinct from an empty string.
    QStringList column(const QString& sql)
    {
        platform::db::Statement query(target.connection(), sql);
        query.execute();
        QStringList values;
        while (query.next())
            values << (query.isNull(0) ? QStringLiteral("NULL") : query.getString(0));
        return values;
    }
};

// The source table is recreated with columns in an order of its own, so values must be matched by
// name. Its second row has a null Text.
TEST_F(TableCopierTest, MatchesColumnsByNameAndLeavesNullToTheDefault)
{
    sourceSql(QStringLiteral(
        "recreate table Wechselkurs (Text varchar(255), AktuellerWechselKurs double precision, "
        "ZielWaehrung varchar(10) not null, AusgangsWaehrung varchar(10) not null);"
        "insert into Wechselkurs values ('Euro', 1.08, 'CHF', 'EUR');"
        "insert into Wechselkurs values (null, 0.91, 'CHF', 'USD');"));
    targetSql(QStringLiteral("delete from Wechselkurs;"));

    EXPECT_EQ(copy(QStringLiteral("Wechselkurs"), CopyMode::Replace), 2);
    // Concatenating a null Text would make the whole expression null and show "NULL". "USD>CHF:"
    // therefore shows that the target stored an empty Text for that row.
    EXPECT_EQ(column(QStringLiteral("select AusgangsWaehrung || '>' || ZielWaehrung || ':' || Text from Wechselkurs")),
              (QStringList{QStringLiteral("EUR>CHF:Euro"), QStringLiteral("USD>CHF:")}));
    EXPECT_EQ(column(QStringLiteral("select AktuellerWechselKurs from Wechselkurs where AusgangsWaehrung = 'USD'")),
              QStringList{QStringLiteral("0.91")});
}

TEST_F(TableCopierTest, RefusesLayoutsThatDoNotMatchBeforeWritingAnything)
{
    struct Case {
        const char* name;
        const char* sourceTable;
        const char* expected;
    };
    // There are three mismatches: a source column the target lacks, a column whose type differs,
    // and a target column without a default that the source lacks. Each message names the column
    // in upper case.
    const Case cases[] = {
        {"extra column",
         "recreate table Buchungstext (ID integer not null, Text varchar(255) default '' not null, Extra integer);"
         "insert into Buchungstext (ID, Text) values (1, 'neu');",
         "Die Spalte EXTRA der Tabelle Buchungstext fehlt in der geöffneten Buchhaltung."},
        {"other type",
         "recreate table Buchungstext (ID integer not null, Text integer);"
         "insert into Buchungstext values (1, 1);",
         "Die Spalte TEXT der Tabelle Buchungstext hat in der geöffneten Buchhaltung einen anderen Typ."},
        {"required column missing",
         "recreate table Zahlungsziele (Bezeichnung varchar(100));"
         "insert into Zahlungsziele values ('30 Tage');",
         "Die Spalte Z_NR der Tabelle Zahlungsziele fehlt in der Quell-Datenbank und hat keinen Vorgabewert."},
    };
    // This target row must survive all three refusals, which is checked at the end. Nothing may be
    // written before the layout is judged.
    targetSql(QStringLiteral("insert into Buchungstext (ID, Text) values (1, 'alt');"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sourceSql(QString::fromUtf8(c.sourceTable));
        // section(' ', 2, 2) takes the third space-separated word of the script, the name after
        // "recreate table". For example, it yields "Buchungstext" or "Zahlungsziele".
        const QString table = QString::fromUtf8(c.sourceTable).section(QLatin1Char(' '), 2, 2);
        EXPECT_EQ(refusal(table), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(column(QStringLiteral("select Text from Buchungstext")), QStringList{QStringLiteral("alt")});
}

TEST_F(TableCopierTest, RefusesAValueThatDoesNotFitNamingTableColumnAndRow)
{
    struct Case {
        const char* name;
        const char* sourceTable;
        const char* table;
        const char* expected;
    };
    // In each case the failing row is row 2, or the only row 1. The message must name table,
    // column and row. For example, 256 characters exceed 255, and 10.255 has three decimals.
    const Case cases[] = {
        {"text too long",
         "recreate table Buchungstext (ID integer not null, Text varchar(300));"
         "insert into Buchungstext values (1, 'kurz');"
         "insert into Buchungstext values (2, lpad('', 256, 'x'));",
         "Buchungstext",
         "Der Wert der Spalte TEXT in Zeile 2 der Tabelle Buchungstext passt nicht: Text zu lang: 256 statt höchstens 255 "
         "Zeichen."},
        {"sub-cent amount",
         "recreate table KostenBuchung (KBuchung_Nr integer not null, GesamtBetrag numeric(18,4));"
         "insert into KostenBuchung values (1, 10.25);"
         "insert into KostenBuchung values (2, 10.255);",
         "KostenBuchung",
         "Der Wert der Spalte GESAMTBETRAG in Zeile 2 der Tabelle KostenBuchung passt nicht: mehr als 2 Nachkommastellen."},
        {"number beyond an integer column",
         "recreate table Zahlungsziele (Z_Nr bigint not null);"
         "insert into Zahlungsziele values (3000000000);",
         "Zahlungsziele",
         "Der Wert der Spalte Z_NR in Zeile 1 der Tabelle Zahlungsziele passt nicht: Wert ausserhalb des "
         "Zahlenbereichs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sourceSql(QString::fromUtf8(c.sourceTable));
        const QString table = QString::fromUtf8(c.table);
        // The target's row count is compared before and after the refusal. In the first two cases
        // this proves that the good first row was not kept either.
        const std::int64_t before = scalar(target.connection(), QStringLiteral("select count(*) from ") + table);
        EXPECT_EQ(refusal(table), QString::fromUtf8(c.expected));
        EXPECT_EQ(scalar(target.connection(), QStringLiteral("select count(*) from ") + table), before);
    }
}

TEST_F(TableCopierTest, CopiesBlobsAndKeepsTheSourcesStoredOrder)
{
    // Both sides get the same layout with a binary blob column, so no layout refusal can
    // intervene.
    const QString layout = QStringLiteral("recreate table Buchungstext (ID integer not null, Text varchar(255) default '' not null, Bild blob sub_type binary);");
    targetSql(layout);
    sourceSql(layout);
    platform::db::Statement insert(source.connection(), QStringLiteral("insert into Buchungstext values (:ID, :Text, :Bild)"));
    // The blob is 70002 bytes long and ends in a zero byte and 0xff. Cutting it short at a zero
    // byte or converting it as text would change it.
    const QByteArray icon = QByteArray(70000, '\x01') + QByteArray("\x00\xff", 2);
    int id = 0;
    // Rows go in with IDs 1 to 3 but texts out of alphabetical order. The unordered select below
    // must return them in this insertion order.
    for (const char* text : {"Zweiter", "Erster", "Dritter"}) {
        insert.setInt(QStringLiteral("ID"), ++id);
        insert.setString(QStringLiteral("Text"), QString::fromUtf8(text));
        insert.setBlob(QStringLiteral("Bild"), icon);
        insert.execute();
    }

    copy(QStringLiteral("Buchungstext"));

    EXPECT_EQ(column(QStringLiteral("select Text from Buchungstext")),
              (QStringList{QStringLiteral("Zweiter"), QStringLiteral("Erster"), QStringLiteral("Dritter")}));
    platform::db::Statement blob(target.connection(), QStringLiteral("select Bild from Buchungstext"));
    blob.execute();
    // Only the first row's blob is compared, because all three rows hold the same icon.
    ASSERT_TRUE(blob.next());
    EXPECT_EQ(blob.getBlob(0), icon);
    blob.close();
}

// Copying keys 5 and 9 must raise the generator so the next ID is 10. With the generator already
// at 50, a copy with lower keys must leave it there, giving 51.
TEST_F(TableCopierTest, RaisesTheKeyGeneratorToTheHighestKeyButNeverLowersIt)
{
    sourceSql(QStringLiteral("insert into Zahlungsziele (Z_Nr, Bezeichnung) values (5, 'a');"
                             "insert into Zahlungsziele (Z_Nr, Bezeichnung) values (9, 'b');"));
    copy(QStringLiteral("Zahlungsziele"));
    EXPECT_EQ(books::GetNextID(target.connection(), books::Generator::ZNr), 10);

    targetSql(QStringLiteral("delete from Zahlungsziele;"));
    books::setGenerator(target.connection(), books::Generator::ZNr, 50);
    copy(QStringLiteral("Zahlungsziele"));
    EXPECT_EQ(books::GetNextID(target.connection(), books::Generator::ZNr), 51);
}

TEST_F(TableCopierTest, RefusesTablesOutsideTheFixedList)
{
    // A name outside the copier's list is refused already in the constructor, including one that
    // carries a second statement after a semicolon.
    EXPECT_THROW(TableCopier(source.connection(), target.connection(), QStringLiteral("Buchhaltung")), TableCopyError);
    EXPECT_THROW(TableCopier(source.connection(), target.connection(), QStringLiteral("Konto; drop table Konto")),
                 TableCopyError);
}

TEST(TableCopierJournal, ACopiedJournalLetsTheNextPostingThrough)
{
    // Three postings on accounts 1000 and 3200 fill the source journal.
    testsupport::PostingBookkeeping source;
    for (const char* amount : {"100.00", "250.00", "75.50"})
        ASSERT_EQ(source.post(source.request(1000, 3200, amount, QStringLiteral("0"))).result,
                  posting::PostingResult::Posted);
    testsupport::PostingBookkeeping target;
    // Buchung and KontoPosition are replaced one after the other, each in its own committed
    // transaction.
    for (const char* table : {"Buchung", "KontoPosition"}) {
        platform::db::TransactionGuard transaction(target.connection());
        TableCopier(source.connection(), target.connection(), QString::fromLatin1(table)).copy(CopyMode::Replace);
        transaction.commit();
    }
    EXPECT_EQ(target.rows("Buchung"), 3);

    // A new posting on the copied journal must go through and add a fourth Buchung row.
    EXPECT_EQ(target.post(target.request(1000, 3200, "10.00", QStringLiteral("0"))).result,
              posting::PostingResult::Posted);
    EXPECT_EQ(target.rows("Buchung"), 4);
}

}  // namespace
