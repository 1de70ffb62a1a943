/*
 * Exercises `Statement` and `Connection` against a temporary Firebird database. It covers binding
 * by parameter name, type round trips, NULLs, refusing invalid dates and amounts with too many
 * decimals, text too long for its column, transactions through `TransactionGuard`, commits of
 * single statements, engine errors, scripts, and reuse across a reconnect. It also covers
 * `ClosingRows` ending a read's transaction and lock conflicts against a second attachment. Every
 * test starts from the Probe table and the GEN_PROBE generator that `SetUp` creates, and `count`
 * reads back how many rows a table holds.
 */
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace platform;
using namespace platform::db;

namespace {

// The fixture's database is created for each test, so no rows carry over from one test to the
// next.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Probe has one column for each type under test; Klein, Name and Betrag are not null with
        // defaults, which `NullBothWays` reads back.
        db.connection().executeScript(QStringLiteral(R"(
            create table Probe (
              ID integer not null primary key,
              Klein smallint default 0 not null,
              Gross bigint,
              Name varchar(80) default '' not null,
              Code char(3),
              Kurs double precision,
              Datum date,
              Zeit timestamp,
              Betrag numeric(18,4) default 0 not null,
              Zwei numeric(15,2),
              Text blob sub_type text,
              Bild blob sub_type binary);
            create generator GEN_PROBE;
        )"));
    }

    // `count(*)` always yields one row, so the first `next()` is taken without checking its
    // result.
    int count(const QString& table)
    {
        Statement rows(db.connection(), QStringLiteral("select count(*) from ") + table);
        rows.execute();
        rows.next();
        return static_cast<int>(rows.getInt(0));
    }

    testsupport::TempDatabase db;
};

TEST_F(DatabaseTest, EveryTypeRoundTrips)
{
    // Every column is named, so each type goes through its own setter.
    Statement insert(db.connection(), QStringLiteral(
        "insert into Probe (ID, Klein, Gross, Name, Code, Kurs, Datum, Zeit, Betrag, Zwei, Text, Bild) "
        "values (:ID, :Klein, :Gross, :Name, :Code, :Kurs, :Datum, :Zeit, :Betrag, :Zwei, :Text, :Bild)"));
    // 70003 bytes that include a zero byte and 0xff, so the blob must keep binary content intact
    // across its whole length.
    const QByteArray icon = QByteArray(70000, '\x7f') + QByteArray("\x00\x01\xff", 3);
    const QString longText = QString(40000, QChar(0x00E8));  // è, beyond one blob segment in UTF-8
    // Each setter returns the statement, so all parameters are bound in one chained expression.
    insert.setInt("ID", 1)
        .setInt("Klein", -7)
        .setInt("Gross", 9'000'000'000'000LL)
        .setString("Name", QStringLiteral("Müller & Söhne, Neuchâtel – Genève"))
        .setString("Code", "EUR")
        .setDouble("Kurs", 0.9235)
        .setDate("Datum", QDate(2026, 2, 28))
        .setDateTime("Zeit", QDateTime(QDate(2026, 12, 12), QTime(13, 45, 30, 120)))
        .setMoney("Betrag", *Money::parse("-123456789012.3456"))
        .setMoney("Zwei", *Money::parse("10.01"))
        .setTextBlob("Text", longText)
        .setBlob("Bild", icon);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Statement select(db.connection(), QStringLiteral("select * from Probe where ID = :ID"));
    // Bound as "id" against `:ID` in the SQL, relying on parameter names being matched regardless
    // of case.
    select.setInt("id", 1);
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.getInt("Klein"), -7);
    // Column names are also matched regardless of case: "GROSS" finds the column created as Gross.
    EXPECT_EQ(select.getInt("GROSS"), 9'000'000'000'000LL);
    EXPECT_EQ(select.getString("Name"), QStringLiteral("Müller & Söhne, Neuchâtel – Genève"));
    EXPECT_EQ(select.getString("Code"), "EUR");
    EXPECT_DOUBLE_EQ(select.getDouble("Kurs"), 0.9235);
    EXPECT_EQ(select.getDate("Datum"), QDate(2026, 2, 28));
    EXPECT_EQ(select.getDateTime("Zeit"), QDateTime(QDate(2026, 12, 12), QTime(13, 45, 30, 120)));
    EXPECT_EQ(select.getMoney("Betrag").toExactString(), "-123456789012.3456");
    // Money always prints four decimals, so the `numeric(15,2)` value 10.01 reads back as
    // "10.0100".
    EXPECT_EQ(select.getMoney("Zwei").toExactString(), "10.0100");
    EXPECT_EQ(select.getString("Text"), longText);
    EXPECT_EQ(select.getBlob("Bild"), icon);
    // Only one row with ID 1 exists.
    EXPECT_FALSE(select.next());
}

TEST_F(DatabaseTest, NullBothWays)
{
    Statement insert(db.connection(), QStringLiteral(
        "insert into Probe (ID, Gross, Code, Kurs, Datum, Zwei, Text, Bild) values (2, :G, :C, :K, :D, :Z, :T, :B)"));
    // All seven parameters are set to NULL, one for each nullable type.
    for (const char* name : {"G", "C", "K", "D", "Z", "T", "B"})
        insert.setNull(name);
    insert.execute();

    Statement select(db.connection(), QStringLiteral("select Gross, Code, Kurs, Datum, Zwei, Text, Bild, Betrag, Name from Probe"));
    select.execute();
    ASSERT_TRUE(select.next());
    // The first seven selected columns are the ones bound as NULL; Betrag and Name follow them.
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(select.isNull(column)) << column;
    // Reading a NULL as an integer throws instead of returning 0.
    EXPECT_THROW(select.getInt("Gross"), DbError);
    // Defaults fill what the writer left out.
    EXPECT_EQ(select.getMoney("Betrag"), Money());
    EXPECT_EQ(select.getString("Name"), "");
}

TEST_F(DatabaseTest, InvalidDateIsRefused)
{
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID, Datum, Zeit) values (3, :D, :Z)"));
    // Both an empty date and 30 February are refused when the parameter is set, before any
    // execution.
    EXPECT_THROW(insert.setDate("D", QDate()), DbError);
    EXPECT_THROW(insert.setDate("D", QDate(2026, 2, 30)), DbError);
    EXPECT_THROW(insert.setDateTime("Z", QDateTime()), DbError);
    // The message names the parameter as written at the call, "D".
    try {
        insert.setDate("D", QDate());
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Ungültiges Datum für den Parameter D"))) << error.what();
    }
}

TEST_F(DatabaseTest, NumericIsExactToTheLastDigit)
{
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID, Betrag) values (:ID, :Betrag)"));
    // The first two are the largest and smallest multiples of 0.0001 a signed 64-bit count of
    // ten-thousandths holds: ±9223372036854775807 / 10^4.
    const char* amounts[] = {"922337203685477.5807", "-922337203685477.5807", "0.0001", "-0.0001", "1234.5678"};
    // IDs run from 10, so 1234.5678 lands on ID 14, the row incremented below.
    int id = 10;
    for (const char* amount : amounts)
        insert.setInt("ID", id++).setMoney("Betrag", *Money::parse(amount)).execute();

    Statement select(db.connection(), QStringLiteral("select Betrag from Probe order by ID"));
    select.execute();
    for (const char* amount : amounts) {
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.getMoney(0).toExactString(), amount);
    }

    // Increments in SQL stay exact as well.
    Statement increment(db.connection(), QStringLiteral("update Probe set Betrag = Betrag + :Differenz where ID = :ID"));
    // Ten additions of 0.1 to ID 14 give 1234.5678 + 1.0 = 1235.5678, with no binary rounding.
    for (int i = 0; i < 10; ++i)
        increment.setMoney("Differenz", *Money::parse("0.1")).setInt("ID", 14).execute();
    Statement one(db.connection(), QStringLiteral("select Betrag from Probe where ID = 14"));
    one.execute();
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.getMoney(0).toExactString(), "1235.5678");
}

// An amount with more decimals than its column is refused before anything is written, never
// rounded on its way in; the same goes for an amount added to a column in SQL.
TEST_F(DatabaseTest, AmountWithMoreDecimalsThanItsColumnIsRefused)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* field;
        const char* amount;
        // Set to the column's scale when the amount must be refused; that number also appears in
        // the error message.
        int decimals;  // -1: stored as it is
    };
    const Case cases[] = {
        {"half a cent into cents", "insert into Probe (ID, Zwei) values (:ID, :Zwei)", "Zwei", "0.005", 2},
        {"a tenth of a cent below zero", "insert into Probe (ID, Zwei) values (:ID, :Zwei)", "Zwei", "-12.341", 2},
        {"cents into cents", "insert into Probe (ID, Zwei) values (:ID, :Zwei)", "Zwei", "-12.34", -1},
        {"a fraction into a whole number", "insert into Probe (ID, Klein) values (:ID, :Klein)", "Klein", "1.5", 0},
        {"a whole amount into a whole number", "insert into Probe (ID, Klein) values (:ID, :Klein)", "Klein", "2", -1},
        {"four decimals into four", "insert into Probe (ID, Betrag) values (:ID, :Betrag)", "Betrag", "0.0001", -1},
    };
    // Pre-incremented below, so the cases use IDs 21 to 26; "cents into cents" stores -12.34 as ID
    // 23, the row the increment targets.
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statement statement(db.connection(), QString::fromLatin1(c.sql));
        statement.setInt("ID", ++id).setMoney(QString::fromLatin1(c.field), *Money::parse(QString::fromLatin1(c.amount)));
        // Amounts that fit must be stored as one row, and the loop moves on.
        if (c.decimals < 0) {
            statement.execute();
            EXPECT_EQ(statement.rowsAffected(), 1);
            continue;
        }
        try {
            statement.execute();
            ADD_FAILURE() << "stored " << c.amount;
        } catch (const TooManyDecimals& error) {
            EXPECT_EQ(error.field(), QString::fromLatin1(c.field));
            // The expected message uses the amount's exact four-decimal form, e.g. "0.0050" for
            // 0.005, then the field name and the decimal limit.
            EXPECT_EQ(error.message(), QStringLiteral("Der Betrag %1 im Feld %2 hat mehr als %3 Nachkommastellen.")
                                           .arg(Money::parse(QString::fromLatin1(c.amount))->toExactString(),
                                                QString::fromLatin1(c.field))
                                           .arg(c.decimals));
        }
        // For a refused amount, its ID must have no row at all, so nothing was written before the
        // refusal.
        Statement stored(db.connection(), QStringLiteral("select count(*) from Probe where ID = :ID"));
        stored.setInt("ID", id).execute();
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.getInt(0), 0);
    }

    Statement increment(db.connection(), QStringLiteral("update Probe set Zwei = Zwei + :Differenz where ID = 23"));
    // The check also covers an amount added in SQL: 0.005 added to a two-decimal column is
    // refused.
    EXPECT_THROW(increment.setMoney("Differenz", *Money::parse("0.005")).execute(), TooManyDecimals);
    Statement balance(db.connection(), QStringLiteral("select Zwei from Probe where ID = 23"));
    balance.execute();
    ASSERT_TRUE(balance.next());
    // The refused update left row 23 as stored, -12.34.
    EXPECT_EQ(balance.getMoney(0).toExactString(), "-12.3400");
}

TEST_F(DatabaseTest, RepeatedNamedParameterAndQuotedColon)
{
    Statement insert(db.connection(), QStringLiteral(
        "insert into Probe (ID, Klein, Name) values (:Nr, :Nr, ':Nr bleibt Text -- kein Kommentar')"));
    // `:Nr` appears twice but is listed once, in upper case; the `:Nr` and `--` inside the quoted
    // literal are neither a parameter nor a comment.
    EXPECT_EQ(insert.parameterNames(), QStringList{"NR"});
    insert.setInt("Nr", 5).execute();

    // `:Nr` and `:nr` are one parameter, so a single `setInt` fills both.
    Statement select(db.connection(), QStringLiteral("select Klein, Name from Probe where ID = :Nr and Klein = :nr"));
    select.setInt("NR", 5).execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.getInt("Klein"), 5);
    EXPECT_EQ(select.getString("Name"), ":Nr bleibt Text -- kein Kommentar");
    // Setting a name the statement lacks throws rather than being ignored.
    EXPECT_THROW(select.setInt("Unbekannt", 1), DbError);

    // Names set in any order and spelling reach every place they stand.
    Statement three(db.connection(), QStringLiteral("insert into Probe (ID, Klein, Name) values (:Id, :Klein, :Name || :ID)"));
    // `:Id` and `:ID` are one parameter, so binding "id" once fills both the key and the text
    // appended to Name.
    three.setString("NAME", "N").setInt("klein", 7).setInt("id", 9).execute();
    three.setInt("Klein", 8).setInt("Id", 10).setString("Name", "M").execute();
    // `list` joins the rows above ID 5 with spaces; the first execution gives "9/7/N9" and the
    // second "10/8/M10".
    Statement check(db.connection(), QStringLiteral("select list(Zeile, ' ') from (select ID || '/' || Klein || '/' || Name as Zeile from Probe "
                                                    "where ID > 5 order by ID)"));
    check.execute();
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.getString(0), "9/7/N9 10/8/M10");
}

TEST_F(DatabaseTest, GuardRollsBackUnlessCommitted)
{
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID) values (:ID)"));
    {
        // The guard ends its scope without commit, so both inserts are rolled back.
        TransactionGuard transaction(db.connection());
        insert.setInt("ID", 1).execute();
        insert.setInt("ID", 2).execute();
        EXPECT_TRUE(db.connection().inTransaction());
    }
    EXPECT_FALSE(db.connection().inTransaction());
    EXPECT_EQ(count("Probe"), 0);

    try {
        TransactionGuard transaction(db.connection());
        insert.setInt("ID", 3).execute();
        // The second insert throws, `commit` is never reached, and the guard's destruction during
        // unwinding rolls back the first row 3 as well.
        insert.setInt("ID", 3).execute();  // duplicate key
        transaction.commit();
        FAIL() << "duplicate key accepted";
    } catch (const DbError&) {
    }
    EXPECT_EQ(count("Probe"), 0);

    {
        TransactionGuard transaction(db.connection());
        insert.setInt("ID", 4).execute();
        // Only a guard that committed leaves its row, so one row remains.
        transaction.commit();
    }
    EXPECT_EQ(count("Probe"), 1);
}

TEST_F(DatabaseTest, StatementsCommitByThemselvesOutsideATransaction)
{
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID) values (:ID)"));
    // Outside any guard the statement commits by itself; the second connection proves the row is
    // committed.
    insert.setInt("ID", 1).execute();

    // A second connection sees the row at once.
    Connection other;
    other.attach(db.params());
    Statement select(other, QStringLiteral("select count(*) from Probe"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.getInt(0), 1);
}

TEST_F(DatabaseTest, ErrorsCarryFirebirdsMessageAndCode)
{
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID) values (1)"));
    insert.execute();
    try {
        insert.execute();
        FAIL() << "duplicate key accepted";
    } catch (const DbError& error) {
        // -803 is the SQL code for a duplicate key; the message names the table in upper case.
        EXPECT_EQ(error.sqlCode(), -803);
        EXPECT_TRUE(error.message().contains("PROBE")) << error.message().toStdString();
        EXPECT_NE(error.gdsCode(), 0);
    }
    try {
        // An unknown column fails inside the try, at the latest on execute, and the message names
        // it in upper case.
        Statement bad(db.connection(), QStringLiteral("select Nichtda from Probe"));
        bad.execute();
        FAIL() << "unknown column prepared";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("NICHTDA")) << error.message().toStdString();
    }
}

TEST_F(DatabaseTest, ScriptRunsDefinitionsAndData)
{
    // Semicolons inside comments and string literals do not split statements; `set term` switches
    // the terminator to `^` for the procedure body and back.
    db.connection().executeScript(QStringLiteral(R"(
        /* a comment; with a semicolon */
        create table Kategorie (Nr integer not null primary key, Name varchar(40));
        insert into Kategorie values (111, 'Flüssige Mittel; Kasse');   -- another; comment
        insert into Kategorie values (112, 'Forderungen');
        set generator GEN_PROBE to 1000;
        set term ^ ;
        create procedure Verdoppeln (x integer) returns (y integer) as
        begin
          y = x * 2;
          suspend;
        end^
        set term ; ^
    )"));
    EXPECT_EQ(count("Kategorie"), 2);

    Statement name(db.connection(), QStringLiteral("select Name from Kategorie where Nr = 111"));
    name.execute();
    ASSERT_TRUE(name.next());
    EXPECT_EQ(name.getString(0), QStringLiteral("Flüssige Mittel; Kasse"));

    // The generator was set to 1000, so `gen_id` by one gives 1001.
    Statement generator(db.connection(), QStringLiteral("select gen_id(GEN_PROBE, 1) as NewID from rdb$database"));
    generator.execute();
    ASSERT_TRUE(generator.next());
    EXPECT_EQ(generator.getInt("NewID"), 1001);

    Statement procedure(db.connection(), QStringLiteral("select y from Verdoppeln(:x)"));
    procedure.setInt("x", 21).execute();
    ASSERT_TRUE(procedure.next());
    EXPECT_EQ(procedure.getInt(0), 42);
}

TEST_F(DatabaseTest, FailingScriptRollsBackItsDataAndNamesTheStatement)
{
    try {
        // The second insert breaks the primary key; the error names that statement's text.
        db.connection().executeScript(QStringLiteral(
            "insert into Probe (ID) values (1); insert into Probe (ID) values (1);"));
        FAIL() << "script with duplicate key succeeded";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("insert into Probe (ID) values (1)"));
    }
    // The first insert of the failed script is rolled back with it.
    EXPECT_EQ(count("Probe"), 0);
}

TEST_F(DatabaseTest, ReturningAndReuseAcrossReconnect)
{
    // With `returning`, execute yields one row that is read through `next`, like a select.
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID, Name) values (:ID, :Name) returning ID"));
    insert.setInt("ID", 7).setString("Name", "x").execute();
    ASSERT_TRUE(insert.next());
    EXPECT_EQ(insert.getInt(0), 7);
    EXPECT_FALSE(insert.next());

    // A statement kept across a new attachment prepares itself again.
    db.connection().detach();
    db.connection().attach(db.params());
    insert.setInt("ID", 8).execute();
    EXPECT_EQ(count("Probe"), 2);
}

// Every text that does not fit its column is refused the same way, naming the field and its limit:
// the ones the database would refuse and the ones a message cannot even carry. Nothing is cut.
TEST_F(DatabaseTest, TextTooLongForItsColumnIsRefusedAtEveryLength)
{
    // One character that takes four bytes in UTF-8 and two UTF-16 units, to test lengths counted
    // in characters rather than bytes.
    const QString grinning = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"one character too many", QString(81, QLatin1Char('x'))},
        {"beyond a message's 32k", QString(32769, QLatin1Char('x'))},
        {"ten thousand emoji", grinning.repeated(10000)},
        {"81 emoji", grinning.repeated(81)},
    };
    Statement insert(db.connection(), QStringLiteral("insert into Probe (ID, Name) values (:ID, :Name)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Every case reuses ID 1, so any stored row would also make the next case fail on a
            // duplicate key instead of on length.
            insert.setInt("ID", 1).setString("Name", c.text).execute();
            ADD_FAILURE() << "stored";
        } catch (const TextTooLong& error) {
            // Each length is refused with the same message and a limit of 80, the varchar(80) of
            // Name.
            EXPECT_EQ(error.message(), QStringLiteral("Der Text im Feld Name ist zu lang: höchstens 80 Zeichen."));
            EXPECT_EQ(error.limit(), 80);
        }
        // Nothing is stored after any refusal; the text is never cut down to fit.
        EXPECT_EQ(count("Probe"), 0);
    }

    // The full length fits, however many bytes a character takes; a BLOB takes any length.
    insert.setInt("ID", 1).setString("Name", grinning.repeated(80)).execute();
    Statement blob(db.connection(), QStringLiteral("insert into Probe (ID, Text) values (2, :Text)"));
    blob.setTextBlob("Text", grinning.repeated(40000)).execute();
    Statement read(db.connection(), QStringLiteral("select Name, Text from Probe order by ID"));
    read.execute();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.getString(0), grinning.repeated(80));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.getString(1), grinning.repeated(40000));
    // The read is closed after its last check.
    read.close();
}

// A stored value that Money cannot hold is refused when read, never wrapped into a wrong amount.
TEST_F(DatabaseTest, AmountBeyondTheRangeOfMoneyIsRefusedWhenRead)
{
    // Money holds up to ±922337203685477.5807 (minimum -922337203685477.5808), so .58 fits while
    // .59 above and below zero does not.
    Statement read(db.connection(), QStringLiteral(
        "select cast(922337203685477.58 as numeric(18,2)), cast(922337203685477.59 as numeric(18,2)), "
        "cast(-922337203685477.59 as numeric(18,2)) from rdb$database"));
    read.execute();
    // Closes the read when the scope ends, including when an `ASSERT` returns from the test early.
    const ClosingRows closing(read);
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.getMoney(0).toString(), QStringLiteral("922337203685477.58"));
    // An out-of-range value throws `MoneyError` instead of wrapping into a wrong amount.
    EXPECT_THROW(read.getMoney(1), MoneyError);
    EXPECT_THROW(read.getMoney(2), MoneyError);
}

// Its own transactions on this attachment, the one of the counting statement included.
std::int64_t ownTransactions(Connection& connection)
{
    // `current_connection` limits the count to this attachment; the counting statement's own
    // transaction is included.
    return testsupport::scalar(connection, QStringLiteral(
        "select count(*) from mon$transactions where mon$attachment_id = current_connection"));
}

// A read that stops after its first row, or throws there, ends its own transaction with its scope.
TEST_F(DatabaseTest, ReadStoppedEarlyEndsItsTransaction)
{
    Statement fill(db.connection(), QStringLiteral("insert into Probe (ID, Name) values (:ID, 'x')"));
    for (int id = 1; id <= 3; ++id)
        fill.setInt("ID", id).execute();
    Statement read(db.connection(), QStringLiteral("select ID, Name from Probe order by ID"));
    {
        read.execute();
        const ClosingRows closing(read);
        ASSERT_TRUE(read.next());
        // While the read is open, its transaction and the count's own make 2.
        EXPECT_EQ(ownTransactions(db.connection()), 2);
    }
    // Once `ClosingRows` is gone, only the count's own transaction remains.
    EXPECT_EQ(ownTransactions(db.connection()), 1);
    try {
        read.execute();
        const ClosingRows closing(read);
        read.next();
        // Reading the text column Name as a date goes to the catch; `ClosingRows` is destroyed
        // while the exception unwinds and still ends the read's transaction.
        read.getDate(1);
    } catch (const DbError&) {
    }
    EXPECT_EQ(ownTransactions(db.connection()), 1);
}

// A definition the engine refuses only at commit (here a key over duplicate rows) throws and leaves
// no transaction open, by a script or by a statement alike: the connection then detaches.
TEST_F(DatabaseTest, ADefinitionRefusedAtCommitLeavesNoTransactionOpen)
{
    // The script commits two equal rows, so a primary key on ID is refused only when its
    // definition is committed.
    db.connection().executeScript(QStringLiteral(
        "create table Doppelt (ID integer not null); insert into Doppelt values (1); insert into Doppelt values (1);"));
    const QString key = QStringLiteral("alter table Doppelt add constraint PK_Doppelt primary key (ID)");
    // Tried once by script and once by `execute`; after each failure only the count's own
    // transaction is open.
    EXPECT_THROW(db.connection().executeScript(key), DbError);
    EXPECT_EQ(ownTransactions(db.connection()), 1) << "the count's own";
    EXPECT_THROW(db.connection().execute(key), DbError);
    EXPECT_EQ(ownTransactions(db.connection()), 1);
    // With no transaction left open, detaching succeeds.
    EXPECT_NO_THROW(db.connection().detach());
}

// A row another connection holds is given up after a short wait, as a lock conflict that the
// writer answers by running its whole transaction again.
TEST_F(DatabaseTest, RowHeldByAnotherTransactionIsALockConflictWithinSeconds)
{
    // Committed by itself before `other` attaches, so `other` can update the row.
    Statement(db.connection(), QStringLiteral("insert into Probe (ID, Name) values (1, 'x')")).execute();
    Connection other;
    other.attach(db.params());
    TransactionGuard holding(other);
    // `other` holds the row through an uncommitted update inside its guard; the guard rolls back
    // when the test ends.
    Statement(other, QStringLiteral("update Probe set Name = 'y' where ID = 1")).execute();

    QElapsedTimer waited;
    waited.start();
    try {
        // The writer's update of the held row waits for the lock and then fails as a lock
        // conflict.
        Statement(db.connection(), QStringLiteral("update Probe set Name = 'z' where ID = 1")).execute();
        ADD_FAILURE() << "updated a row another transaction holds";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isLockConflict()) << error.message().toStdString();
    }
    // The wait is given up within 10 seconds.
    EXPECT_LT(waited.elapsed(), 10000);
}

}  // namespace
