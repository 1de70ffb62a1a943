// The built template database against the expected schema: every table's columns in order with
// their types, nullability and defaults, its keys and indexes, and the database's own settings.

#include "books/datamodule/AddedObjectRights.h"
#include "books/datamodule/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PageSize.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "support/BookkeepingFile.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <array>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Statement;

namespace {

// One table as the expected list and the system tables describe it: its columns as
// "NAME TYPE[ NOT NULL][ DEFAULT value]" in table order, and its keys and indexes, sorted.
struct TableSchema {
    QStringList columns;
    QStringList keys;
    bool operator==(const TableSchema&) const = default;
};
using Schema = QMap<QString, TableSchema>;  // by upper-case table name

bool isKeyLine(const QString& line)
{
    static const QStringList starts{"PRIMARY KEY", "FOREIGN KEY", "UNIQUE INDEX", "INDEX"};
    for (const QString& start : starts) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

// Names are compared in upper case, as Firebird stores unquoted names; values keep their case.
QString upperNames(const QString& keyLine)
{
    if (keyLine.contains(QStringLiteral("NULLIF")))
        return keyLine;  // an expression is compared as written
    return keyLine.toUpper();
}

Schema readExpectedSchema()
{
    QFile file(QStringLiteral(EXPECTED_SCHEMA_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " EXPECTED_SCHEMA_FILE);
    Schema schema;
    QString table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        if (raw.trimmed().isEmpty() || raw.startsWith('#'))
            continue;
        if (!raw.front().isSpace()) {
            table = raw.trimmed().toUpper();
            schema[table];
            continue;
        }
        const QString line = raw.trimmed();
        if (isKeyLine(line)) {
            schema[table].keys << upperNames(line);
        } else {
            const qsizetype blank = line.indexOf(' ');
            schema[table].columns << line.left(blank).toUpper() + line.mid(blank);
        }
    }
    for (TableSchema& t : schema)
        t.keys.sort();
    return schema;
}

QString typeText(const Statement& row)
{
    const int type = static_cast<int>(row.getInt("FTYPE"));
    const int subType = row.isNull("FSUBTYPE") ? 0 : static_cast<int>(row.getInt("FSUBTYPE"));
    const int scale = row.isNull("FSCALE") ? 0 : static_cast<int>(row.getInt("FSCALE"));
    const int precision = row.isNull("FPRECISION") ? 0 : static_cast<int>(row.getInt("FPRECISION"));
    const QString length = row.isNull("FLENGTH") ? QString() : QString::number(row.getInt("FLENGTH"));
    if (scale < 0)
        return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale);
    switch (type) {
    case 7: return QStringLiteral("SMALLINT");
    case 8: return QStringLiteral("INTEGER");
    case 16: return QStringLiteral("BIGINT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 14: return QStringLiteral("CHAR(%1)").arg(length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(length);
    case 261: return subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB SUB_TYPE BINARY");
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

QStringList indexColumns(Connection& connection, const QString& index)
{
    Statement segments(connection, QStringLiteral(
        "select trim(rdb$field_name) as COL from rdb$index_segments where rdb$index_name = :I "
        "order by rdb$field_position"));
    segments.setString("I", index);
    segments.execute();
    QStringList columns;
    while (segments.next())
        columns << segments.getString("COL");
    return columns;
}

Schema readActualSchema(Connection& connection)
{
    Schema schema;
    Statement columns(connection, QStringLiteral(R"(
        select trim(rf.rdb$relation_name) as TBL, trim(rf.rdb$field_name) as COL,
               f.rdb$field_type as FTYPE, f.rdb$field_sub_type as FSUBTYPE, f.rdb$field_scale as FSCALE,
               f.rdb$field_precision as FPRECISION, f.rdb$character_length as FLENGTH,
               coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) as NOTNULL,
               cast(coalesce(rf.rdb$default_source, f.rdb$default_source) as varchar(500)) as DFLT
          from rdb$relation_fields rf
          join rdb$fields f on f.rdb$field_name = rf.rdb$field_source
          join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name
         where coalesce(r.rdb$system_flag, 0) = 0
         order by rf.rdb$relation_name, rf.rdb$field_position)"));
    columns.execute();
    while (columns.next()) {
        QString text = columns.getString("COL") + ' ' + typeText(columns);
        if (columns.getInt("NOTNULL") == 1)
            text += QStringLiteral(" NOT NULL");
        if (!columns.isNull("DFLT"))
            text += ' ' + columns.getString("DFLT").trimmed();
        schema[columns.getString("TBL")].columns << text;
    }

    Statement indexes(connection, QStringLiteral(R"(
        select trim(i.rdb$relation_name) as TBL, trim(i.rdb$index_name) as IDX,
               coalesce(i.rdb$unique_flag, 0) as UNIQ,
               cast(i.rdb$expression_source as varchar(500)) as EXPR,
               trim(c.rdb$constraint_type) as CTYPE,
               (select trim(p.rdb$relation_name) from rdb$indices p
                 where p.rdb$index_name = i.rdb$foreign_key) as REFTBL
          from rdb$indices i
          left join rdb$relation_constraints c on c.rdb$index_name = i.rdb$index_name
         where coalesce(i.rdb$system_flag, 0) = 0)"));
    indexes.execute();
    struct Found { QString table, index, constraint, referenced, expression; bool unique; };
    std::vector<Found> found;
    while (indexes.next()) {
        found.push_back({indexes.getString("TBL"), indexes.getString("IDX"),
                         indexes.isNull("CTYPE") ? QString() : indexes.getString("CTYPE"),
                         indexes.isNull("REFTBL") ? QString() : indexes.getString("REFTBL"),
                         indexes.isNull("EXPR") ? QString() : indexes.getString("EXPR").trimmed(),
                         indexes.getInt("UNIQ") == 1});
    }
    for (const Found& f : found) {
        const QString columnsText = QLatin1Char('(') + indexColumns(connection, f.index).join(QStringLiteral(", ")) + ')';
        QString key;
        if (f.constraint == QLatin1String("PRIMARY KEY"))
            key = QStringLiteral("PRIMARY KEY ") + columnsText;
        else if (f.constraint == QLatin1String("FOREIGN KEY"))
            key = QStringLiteral("FOREIGN KEY %1 REFERENCES %2").arg(columnsText, f.referenced);
        else
            key = QStringLiteral("%1INDEX %2")
                      .arg(f.unique ? QStringLiteral("UNIQUE ") : QString(),
                           f.expression.isEmpty() ? columnsText : f.expression);
        schema[f.table].keys << key;
    }
    for (TableSchema& t : schema)
        t.keys.sort();
    return schema;
}

TEST(SchemaTest, EveryTableMatchesTheExpectedList)
{
    testsupport::TemplateCopy db;
    const Schema expected = readExpectedSchema();
    const Schema actual = readActualSchema(db.connection());

    EXPECT_EQ(actual.keys(), expected.keys()) << "the template holds other tables than expected";
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const TableSchema found = actual.value(it.key());
        const QStringList& want = it.value().columns;
        for (qsizetype i = 0; i < std::max(want.size(), found.columns.size()); ++i) {
            EXPECT_EQ(found.columns.value(i).toStdString(), want.value(i).toStdString()) << "column " << i + 1;
        }
        EXPECT_EQ(found.keys.join('\n').toStdString(), it.value().keys.join('\n').toStdString());
    }
}

// The template has pages a disk writes whole; the older one of 8 KB, on which the tests of older
// files run, holds the same schema.
TEST(SchemaTest, TheTemplateHasPagesADiskWritesWhole)
{
    EXPECT_EQ(platform::db::databasePageSize(QDir(testsupport::programDir()).filePath(QStringLiteral("CS_BDB.FDB"))), 4096);
    testsupport::TemplateCopy db;
    EXPECT_EQ(testsupport::scalar(db.connection(), QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")), 4096);

    const testsupport::PageSizeInForce older(8192);
    testsupport::TemplateCopy old;
    EXPECT_EQ(testsupport::scalar(old.connection(), QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")), 8192);
    EXPECT_EQ(readActualSchema(old.connection()), readActualSchema(db.connection()));

    EXPECT_EQ(platform::db::databasePageSize(QDir(testsupport::programDir()).filePath(QStringLiteral("CT.xml"))), std::nullopt);
    EXPECT_EQ(platform::db::databasePageSize(db.folder() + QStringLiteral("/none.fdb")), std::nullopt);
}

// A bookkeeping made before the template gained its newest columns and tables opens with the
// template's schema, also one whose parked amounts were kept per real account alone; a second
// upgrade changes nothing.
TEST(SchemaTest, AnOlderBookkeepingGainsTheTemplatesNewColumnsAndTables)
{
    const char* const earlierParkedTable =
        "CREATE TABLE DOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, "
        "IstVKonto_Nr INTEGER DEFAULT 0 NOT NULL, BasisBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL, "
        "CONSTRAINT PK_DOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr));";
    for (const char* before : {"", earlierParkedTable}) {
        SCOPED_TRACE(before);
        testsupport::TemplateCopy db;
        Connection& connection = db.connection();
        const Schema expected = readExpectedSchema();
        testsupport::dropAddedSchema(connection);
        connection.executeScript(QString::fromLatin1(before));
        ASSERT_NE(readActualSchema(connection)[QStringLiteral("CBUCHUNG")].columns,
                  expected[QStringLiteral("CBUCHUNG")].columns);
        for (int run = 0; run < 2; ++run) {
            books::upgradeSchema(connection);
            const Schema actual = readActualSchema(connection);
            for (const char* table : {"CBUCHUNG", "RECHNUNGPOSITIONEN", "DEBITOREN_OP", "DOP_POSITIONEN", "DOP_ISTV", "KONTO"}) {
                EXPECT_EQ(actual[QLatin1String(table)].columns, expected[QLatin1String(table)].columns) << table;
                EXPECT_EQ(actual[QLatin1String(table)].keys, expected[QLatin1String(table)].keys) << table;
            }
        }
        connection.execute(QStringLiteral("insert into CBuchung (CBuchung_Nr) values (1)"));
        Statement user(connection, QStringLiteral("select Benutzer from CBuchung"));
        user.execute();
        ASSERT_TRUE(user.next());
        EXPECT_FALSE(user.getString(0).isEmpty()) << "the row carries who saved it";
    }
    // The upgrade reads each table it makes back by the columns it names: all of the template's.
    const Schema expected = readExpectedSchema();
    for (const books::AddedTable& added : books::addedTables()) {
        QStringList names;
        for (const QString& column : expected[QLatin1String(added.table)].columns)
            names << column.section(QLatin1Char(' '), 0, 0).toUpper();
        EXPECT_EQ(QString::fromLatin1(added.columns), names.join(QStringLiteral(", "))) << added.table;
    }
}

// A cash-basis bookkeeping of an older version (testsupport::writeOlderCashBasisBookkeeping): the
// upgrade gives each open item (merged into a payment or not) what the ledger rows of its voucher and
// debtor left parked on the interim accounts, per real account, leaving out what was released. A
// table found complete but empty (an earlier upgrade cut off before its rows) is filled as well. A
// complete table that holds rows is left as it is; one without its key that the upgrade cannot read
// by its columns is made again and filled. What it holds stands at each item's own rate (8.1 %), also
// in a table kept per real account alone. An item that holds nothing then (R-3, whose first payment
// released its lines whole; every item where all was released; an item a table holding rows left
// out) gets what its lines give it, in proportion to what is open, waiting where they still wait.
// Every case is upgraded twice: the second run changes nothing.
TEST(SchemaTest, AnOlderBookkeepingsParkedRowsBecomeWhatItsItemsHoldParked)
{
    struct Case {
        const char* name;
        bool completeTable;  // the table stands already, with its key by item and account, and empty
        const char* before;  // run on the older file before its upgrade
        QStringList parked;
    };
    const QString emptyTable = QStringLiteral(
        "CREATE TABLE DOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, "
        "IstVKonto_Nr INTEGER DEFAULT 0 NOT NULL, BasisBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL, "
        "CONSTRAINT PK_DOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr));");
    const QStringList r3{"9 2200 0 40.50 8.1", "9 3200 0 500.00 8.1"};
    const QStringList s4{"10 2200 2201 81.00 8.1", "10 2202 2201 13.00 2.6", "10 3400 3290 500.00 2.6",
                         "10 3400 3290 1000.00 8.1"};
    const Case cases[] = {
        {"no table", false, "", testsupport::olderCashBasisHeldRows()},
        {"a complete empty table", true, "", testsupport::olderCashBasisHeldRows()},
        {"a complete empty table, everything released", true,
         "update Konto set Saldo = 0 where Konto_Nr in (2201, 3290);"
         "update KontoPosition set IstVBuchung_Nr = 99 where Konto_Nr in (2201, 3290) and IstVBuchung_Nr = 0;",
         QStringList{"7 2200 0 243.00 8.1", "7 3200 0 3000.00 8.1", "8 2200 0 324.00 8.1", "8 3400 0 4000.00 8.1"}
             << r3 << QStringList{"10 2200 0 81.00 8.1", "10 2202 0 13.00 2.6", "10 3400 0 500.00 2.6", "10 3400 0 1000.00 8.1"}},
        // Item 7 paid in part since: what it holds is kept as it is, at its rate.
        {"a table kept per real account", true,
         "insert into DOP_IstV values (7, 2200, 2201, 121.50); insert into DOP_IstV values (7, 3200, 3290, 1500.00); "
         "insert into DOP_IstV values (8, 2200, 2201, 324.00); insert into DOP_IstV values (8, 3400, 3290, 4000.00);",
         QStringList{"7 2200 2201 121.50 8.1", "7 3200 3290 1500.00 8.1", "8 2200 2201 324.00 8.1", "8 3400 3290 4000.00 8.1"}
             << r3 << s4},
        {"a complete table holding rows", true, "insert into DOP_IstV values (7, 2200, 2201, 243.00);",
         QStringList{"7 2200 2201 243.00 8.1", "8 2200 2201 324.00 8.1", "8 3400 3290 4000.00 8.1"} << r3 << s4},
        {"a table without its key and without a column", false,
         "CREATE TABLE DOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, IstVKonto_Nr INTEGER);"
         "insert into DOP_IstV values (7, 2200, 2201);",
         testsupport::olderCashBasisHeldRows()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Aelter.fdb"));
        testsupport::writeOlderCashBasisBookkeeping(path);
        Connection connection;
        connection.attach(testsupport::embeddedParams(path));
        connection.executeScript((c.completeTable ? emptyTable : QString()) + QLatin1String(c.before));
        books::upgradeSchema(connection);
        books::upgradeSchema(connection);
        EXPECT_EQ(testsupport::parkedRows(connection), c.parked);
    }
}

// Users granted before an older bookkeeping is upgraded get on what it adds the rights they hold on
// every other table; a right held on only some tables is not given. A generator added later is
// given the use that the grantees hold on every other generator.
TEST(SchemaTest, WhatTheUpgradeAddsCarriesTheRightsUsersHoldOnTheOtherTables)
{
    testsupport::TemplateCopy db;
    Connection& connection = db.connection();
    testsupport::dropAddedSchema(connection);
    testsupport::grantOnEveryTable(connection, QStringLiteral("all"), QStringLiteral("ANNA"), true);
    connection.execute(QStringLiteral("create role PRUEFUNG"));
    testsupport::grantOnEveryTable(connection, QStringLiteral("select"), QStringLiteral("role PRUEFUNG"), false);
    connection.execute(QStringLiteral("grant select, update on Konto to BERT"));

    books::upgradeSchema(connection);
    EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("DOP_ISTV"), QStringLiteral("ANNA")), QStringLiteral("DIRSU"));
    EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("DOP_ISTV"), QStringLiteral("PRUEFUNG")), QStringLiteral("S"));
    EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("DOP_ISTV"), QStringLiteral("BERT")), QString());
    const std::array<books::AddedObject, 1> addedTable{{{"DOP_ISTV", books::AddedObject::Kind::Table}}};
    EXPECT_EQ(books::grantTheOthersRights(connection, addedTable), 0) << "a second run grants nothing";

    connection.execute(QStringLiteral("create generator GEN_NEU"));
    const std::array<books::AddedObject, 1> addedGenerator{{{"GEN_NEU", books::AddedObject::Kind::Generator}}};
    EXPECT_EQ(books::grantTheOthersRights(connection, addedGenerator), 1);
    EXPECT_EQ(testsupport::rightsOn(connection, QStringLiteral("GEN_NEU"), QStringLiteral("ANNA")), QStringLiteral("G"));
}

TEST(SchemaTest, TemplateIsUtf8Dialect3WithForcedWrites)
{
    // Attach to a plain copy: TemplateCopy switches forced writes off for speed.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("COPY.FDB"));
    testsupport::copyTemplate(path);
    platform::db::ConnectionParams params;
    params.database = path;
    Connection connection;
    connection.attach(params);

    Statement info(connection, QStringLiteral(
        "select trim(d.rdb$character_set_name) as CHARSET, m.mon$sql_dialect as DIALECT, "
        "m.mon$forced_writes as FORCED from rdb$database d cross join mon$database m"));
    info.execute();
    ASSERT_TRUE(info.next());
    EXPECT_EQ(info.getString("CHARSET"), QStringLiteral("UTF8"));
    EXPECT_EQ(info.getInt("DIALECT"), 3);
    EXPECT_EQ(info.getInt("FORCED"), 1);
    info.close();
    connection.detach();
}

// The optimiser weighs indexes by their selectivity, which Firebird computes only when asked: every
// index of a table that the template fills is counted over its rows, so that a new bookkeeping's
// first queries are planned on what its catalogue holds.
TEST(SchemaTest, TheTemplatesIndexesAreCountedOverItsCatalogueRows)
{
    testsupport::TemplateCopy db;
    Statement indexes(db.connection(), QStringLiteral(
        "select trim(i.RDB$RELATION_NAME), trim(i.RDB$INDEX_NAME), coalesce(i.RDB$STATISTICS, 0) from RDB$INDICES i "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
        "where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and coalesce(r.RDB$RELATION_TYPE, 0) = 0"));
    struct Index {
        QString table;
        QString name;
        double selectivity;
    };
    std::vector<Index> all;
    for (indexes.execute(); indexes.next();)
        all.push_back({indexes.getString(0), indexes.getString(1), indexes.getDouble(2)});
    QStringList uncounted;
    int counted = 0;
    for (const Index& index : all) {
        if (testsupport::scalar(db.connection(), QStringLiteral("select count(*) from ") +
                                                     platform::db::quotedIdentifier(index.table)) == 0)
            continue;
        ++counted;
        if (index.selectivity <= 0.0)
            uncounted << index.name;
    }
    EXPECT_TRUE(uncounted.isEmpty()) << uncounted.join(u' ').toStdString();
    EXPECT_GE(counted, 4) << "the keys of the categories, charts, VAT codes and status codes";
}

TEST(SchemaTest, NonZeroAccountNumbersAreUniqueAndPlaceholdersMayRepeat)
{
    testsupport::TemplateCopy db;
    Statement insert(db.connection(), QStringLiteral(
        "insert into Konto (Konto_Nr, Name, Spalten_Nr) values (:Konto_Nr, :Name, :Spalten_Nr)"));
    const auto add = [&](int number, const QString& name, int columnClass) {
        insert.setInt("Konto_Nr", number).setString("Name", name).setInt("Spalten_Nr", columnClass).execute();
    };
    add(1020, QStringLiteral("Bank"), 1);
    add(0, QStringLiteral("e "), 1);
    add(0, QStringLiteral("e "), 3);
    // A debtor's personal account must not take the number of a chart account.
    EXPECT_THROW(add(1020, QStringLiteral("Muster AG"), 6), DbError);

    Statement count(db.connection(), QStringLiteral("select count(*) from Konto where Konto_Nr = :N"));
    count.setInt("N", 0).execute();
    count.next();
    EXPECT_EQ(count.getInt(0), 2);
    count.close();
}

TEST(SchemaTest, RowsWrittenWithTheKeyOnlyCarryTheExpectedDefaults)
{
    testsupport::TemplateCopy db;
    db.connection().execute(QStringLiteral("insert into Konto (Konto_Nr) values (4711)"));
    Statement konto(db.connection(), QStringLiteral(
        "select Fremdwaehrung, Kurs_Konto, MwSt_Konto, MwSt_Satz, Kennzahl, Saldo, Kategorie "
        "from Konto where Konto_Nr = 4711"));
    konto.execute();
    ASSERT_TRUE(konto.next());
    EXPECT_EQ(konto.getString("Fremdwaehrung"), QStringLiteral("e"));
    EXPECT_EQ(konto.getString("Kurs_Konto"), QStringLiteral("e"));
    EXPECT_EQ(konto.getString("MwSt_Konto"), QStringLiteral("e"));
    EXPECT_EQ(konto.getString("MwSt_Satz"), QString());
    EXPECT_EQ(konto.getString("Kennzahl"), QStringLiteral("0"));
    EXPECT_EQ(konto.getMoney("Saldo"), platform::Money());
    EXPECT_EQ(konto.getInt("Kategorie"), 0);
    konto.close();

    db.connection().execute(QStringLiteral("insert into Buchhaltung (Firma) values ('Muster AG')"));
    Statement settings(db.connection(), QStringLiteral(
        "select SperrDatum, ZweitWaehrung, Datum_Eroeff, ESR_Code, RechnungsText, Mahnstufe4 from Buchhaltung"));
    settings.execute();
    ASSERT_TRUE(settings.next());
    EXPECT_EQ(settings.getString("SperrDatum"), QStringLiteral("e"));
    EXPECT_EQ(settings.getString("ZweitWaehrung"), QStringLiteral("e"));
    EXPECT_EQ(settings.getString("Datum_Eroeff"), QStringLiteral("e"));
    EXPECT_EQ(settings.getString("ESR_Code"), QString());
    EXPECT_EQ(settings.getString("RechnungsText"), QString());
    EXPECT_EQ(settings.getString("Mahnstufe4"), QString());
    settings.close();
}

TEST(SchemaTest, BudgetRowsCopyIntoTheBudgetReportByPosition)
{
    testsupport::TemplateCopy db;
    db.connection().execute(QStringLiteral(
        "insert into Sollwerte (Konto_Nr, Konto_Name, Jahr, Maerz, DezemberIst) values (6000, 'Mietaufwand', '2025', 1500, 1450.5)"));
    Statement copy(db.connection(), QStringLiteral("Insert Into SWReport Select * from SollWerte where Konto_Nr = :Konto_Nr"));
    copy.setInt("Konto_Nr", 6000).execute();
    Statement report(db.connection(), QStringLiteral("select Jahr, Maerz, DezemberIst from SWREPORT"));
    report.execute();
    ASSERT_TRUE(report.next());
    EXPECT_EQ(report.getString("Jahr"), QStringLiteral("2025"));
    EXPECT_EQ(report.getMoney("Maerz"), platform::Money::fromWhole(1500));
    EXPECT_EQ(report.getMoney("DezemberIst"), platform::Money::fromCents(145050));
    report.close();
}

TEST(SchemaTest, JournalRowWithPositionsCannotBeDeletedFirst)
{
    testsupport::TemplateCopy db;
    db.connection().execute(QStringLiteral("insert into Buchung (Buchung_Nr) values (1)"));
    db.connection().execute(QStringLiteral("insert into BookingPositions (ID, Booking_Nr) values (1, 1)"));
    EXPECT_THROW(db.connection().execute(QStringLiteral("delete from Buchung where Buchung_Nr = 1")), DbError);
    db.connection().execute(QStringLiteral("delete from BookingPositions where Booking_Nr = 1"));
    EXPECT_NO_THROW(db.connection().execute(QStringLiteral("delete from Buchung where Buchung_Nr = 1")));
}

}  // namespace
