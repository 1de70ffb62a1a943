/*
 * Builds bookkeeping files for tests and reads back what they hold. It can make a fresh file from
 * the template with a settings row, cut a file back to an older schema, or write a cash-basis file
 * with booked invoices in the shape an older program left. Each writer opens its own Connection on
 * the path through embeddedParams, so callers pass only a path. parkedRows and
 * olderCashBasisHeldRows share one text form, so a test can compare DOP_IstV after an upgrade line
 * by line. The grant helpers write to and read from the RDB$ system catalogue.
 */
#include "support/BookkeepingFile.h"

#include "support/SettingsRow.h"
#include "support/TempDatabase.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

namespace testsupport {

void writeBookkeepingFile(const QString& path, const books::BuchhaltungRow& settings)
{
    // Copy first, then attach, so the settings row goes into the copy at path.
    copyTemplate(path);
    platform::db::Connection connection;
    connection.attach(embeddedParams(path));
    books::TDataModule1(connection, connection).insertBuchhaltung(settings);
}

void dropAddedSchema(platform::db::Connection& connection)
{
    // Every statement is collected into one script, so the whole cut-back runs in a single
    // executeScript call, with the column drops ahead of the table drops.
    QString script;
    QStringList tables;
    for (const books::AddedTable& added : books::addedTables())
        tables << QLatin1String(added.table);
    // A column of a table added since goes with its table.
    for (const books::AddedColumn& added : books::addedColumns())
        if (!tables.contains(QLatin1String(added.table)))
            script += QStringLiteral("ALTER TABLE %1 DROP %2;").arg(QLatin1String(added.table), QLatin1String(added.column));
    for (const QString& table : tables)
        script += QStringLiteral("DROP TABLE %1;").arg(table);
    connection.executeScript(script);
}

void writeOlderCashBasisBookkeeping(const QString& path)
{
    // Starts from the cash-basis settings and names 2201 and 3290 as the interim accounts that the
    // ledger rows below park VAT and revenue on.
    books::BuchhaltungRow settings = SettingsRow().cashBasis();
    settings.UStIstVKonto_Nr = 2201;
    settings.UStIstVKonto = QStringLiteral("MWST nicht fällig");
    settings.ErtragIstVKonto_Nr = 3290;
    settings.ErtragIstVKonto = QStringLiteral("Ertrag nicht fällig");
    writeBookkeepingFile(path, settings);
    // A second connection, opened after writeBookkeepingFile has returned.
    platform::db::Connection connection;
    connection.attach(embeddedParams(path));
    // The balances agree with the rows. 2201 holds 243 + 324 + 81 + 13 + 81 - 81 = 661, and 3290
    // holds 3000 + 4000 + 1000 + 500 + 1000 - 1000 = 8500. 1100's 9701.50 is 100001's 5377.50
    // (3243 + 540.50 + 1594) plus 100002's 4324. Bookings 5 and 6 release R-3's 81 and 1000 to
    // 2200 and 3200, which is why those accounts hold 81 and 1000, and R-3's rows of booking 3
    // carry IstVBuchung_Nr 5.
    connection.executeScript(QStringLiteral(R"(
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (1020, 'Bank', 1, 540.50);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (1100, 'Debitoren', 1, 9701.50);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, MwSt_Konto, Saldo) values (2200, 'Geschuldete MWST', 2, 'M', 81.00);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, MwSt_Konto, Saldo) values (2202, 'Geschuldete MWST reduziert', 2, 'M', 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (2201, 'MWST nicht fällig', 2, 661.00);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (3200, 'Warenertrag', 4, 1000.00);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (3290, 'Ertrag nicht fällig', 4, 8500.00);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (3400, 'Dienstleistungsertrag', 4, 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (100001, 'Keller AG', 6, 5377.50);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (100002, 'Brunner GmbH', 6, 4324.00);
        insert into Debitoren (Debitor_Nr, Name, Waehrung) values (100001, 'Keller AG', 'CHF');
        insert into Debitoren (Debitor_Nr, Name, Waehrung) values (100002, 'Brunner GmbH', 'CHF');
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign,
            MwSt_Konto_Nr, MwSt_Prozent) values (7, 100001, 'R-1', '2025-02-10', 3243.00, 3243.00, 'F', 2200, 8.1);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign,
            MwSt_Konto_Nr, MwSt_Prozent) values (9, 100001, 'R-3', '2025-02-20', 540.50, 540.50, 'R', 2200, 8.1);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign)
          values (12, 100002, 'Z-12', '2025-03-05', 4324.00, 4324.00, 'B');
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign,
            S_MwSt, MwSt_Nr1, MwSt_Nr2, MwSt_Prozent1, MwSt_Prozent2, ZahlBasisBetrag1, ZahlBasisBetrag2)
          values (10, 100001, 'S-4', '2025-03-01', 1594.00, 1594.00, 'A', 1, 2200, 2202, 8.1, 2.6, 1081.00, 513.00);
        insert into DOP_Positionen (SelectedPoint_Nr, OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag,
            OffenerBasisBetrag, MwSt_Konto_Nr, MwSt_Prozent) values (12, 8, 100002, 'R-2', '2025-02-15', 4324.00, 4324.00,
            2200, 8.1);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, UStKonto_Nr, SHBasis)
          values (1, 2201, 100001, 'R-1', 2200, 243.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, ErtragsKonto_Nr, SHBasis)
          values (1, 3290, 100001, 'R-1', 3200, 3000.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, UStKonto_Nr, SHBasis)
          values (2, 2201, 100002, 'R-2', 2200, 324.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, ErtragsKonto_Nr, SHBasis)
          values (2, 3290, 100002, 'R-2', 3400, 4000.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, UStKonto_Nr, SHBasis, MwStID)
          values (4, 2201, 100001, 'S-4', 2200, 81.00, 'U81');
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, ErtragsKonto_Nr, SHBasis, MwStID)
          values (4, 3290, 100001, 'S-4', 3400, 1000.00, 'U81');
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, UStKonto_Nr, SHBasis, MwStID)
          values (4, 2201, 100001, 'S-4', 2202, 13.00, 'U26');
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, ErtragsKonto_Nr, SHBasis, MwStID)
          values (4, 3290, 100001, 'S-4', 3400, 500.00, 'U26');
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, UStKonto_Nr, SHBasis, IstVBuchung_Nr)
          values (3, 2201, 100001, 'R-3', 2200, 81.00, 5);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, ErtragsKonto_Nr, SHBasis, IstVBuchung_Nr)
          values (3, 3290, 100001, 'R-3', 3200, 1000.00, 5);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, SHBasis) values (5, 2201, 2200, 'Z-3', -81.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, SHBasis) values (5, 2200, 2201, 'Z-3', 81.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, SHBasis) values (6, 3290, 3200, 'Z-3', -1000.00);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, SHBasis) values (6, 3200, 3290, 'Z-3', 1000.00);
    )"));
    // Dropped last: the settings row and the rows above are written against the current template,
    // and only then do the added columns and tables go, taking any value written only there with
    // them.
    dropAddedSchema(connection);
}

QStringList olderCashBasisHeldRows()
{
    // Item 9 (R-3) has 540.50 of 1081.00 open, so it holds half of each line, 40.50 of 81 and 500
    // of 1000, with 0 in place of an interim account. Item 8 is R-2, kept under payment item 12.
    // Item 10 splits by its two rates into lines on 2200, 2202 and 3400, ordered as parkedRows
    // orders them: by account, then rate.
    return {"7 2200 2201 243.00 8.1",  "7 3200 3290 3000.00 8.1", "8 2200 2201 324.00 8.1", "8 3400 3290 4000.00 8.1",
            "9 2200 0 40.50 8.1",      "9 3200 0 500.00 8.1",
            "10 2200 2201 81.00 8.1",  "10 2202 2201 13.00 2.6",  "10 3400 3290 500.00 2.6", "10 3400 3290 1000.00 8.1"};
}

QStringList parkedRows(platform::db::Connection& connection)
{
    // Ordering by item, account and rate makes the list stable, so it can be compared with
    // EXPECT_EQ against olderCashBasisHeldRows.
    platform::db::Statement parked(connection, QStringLiteral(
        "select OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent from DOP_IstV order by OP_Nr, Konto_Nr, MwSt_Prozent"));
    QStringList rows;
    // The amount prints through toString (243.00) and the rate through toShortestString (8.1); the
    // last arg fills %4 and %5 at once.
    for (parked.execute(); parked.next();)
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(parked.getInt(0)).arg(parked.getInt(1)).arg(parked.getInt(2))
                    .arg(parked.getMoney(3).toString(), parked.getMoney(4).toShortestString());
    return rows;
}

void grantOnEveryTable(platform::db::Connection& connection, const QString& rights, const QString& grantee,
                       bool generators)
{
    QString script;
    // The second column tells the two kinds apart: 0 for each non-system relation and 1 for each
    // non-system generator. trim strips the catalogue's padded names before they are quoted.
    platform::db::Statement names(connection, QStringLiteral(
        "select trim(RDB$RELATION_NAME), 0 from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 union all "
        "select trim(RDB$GENERATOR_NAME), 1 from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (names.execute(); names.next();) {
        const QString name = platform::db::quotedIdentifier(names.getString(0));
        // Relations always get the given rights; generators only get usage, and only when
        // generators is set.
        if (names.getInt(1) == 0)
            script += QStringLiteral("grant %1 on %2 to %3;").arg(rights, name, grantee);
        else if (generators)
            script += QStringLiteral("grant usage on generator %1 to %2;").arg(name, grantee);
    }
    connection.executeScript(script);
}

QString rightsOn(platform::db::Connection& connection, const QString& object, const QString& grantee)
{
    // RDB$FIELD_NAME is null keeps to rights on the whole object and leaves out column-level
    // grants.
    platform::db::Statement rights(connection, QStringLiteral(
        "select trim(RDB$PRIVILEGE) from RDB$USER_PRIVILEGES where RDB$RELATION_NAME = :O and RDB$USER = :U "
        "and RDB$FIELD_NAME is null"));
    rights.setString(QStringLiteral("O"), object).setString(QStringLiteral("U"), grantee);
    QStringList letters;
    for (rights.execute(); rights.next();)
        letters << rights.getString(0);
    letters.sort();
    return letters.join(QString());
}

}  // namespace testsupport
