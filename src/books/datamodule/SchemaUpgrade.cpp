#include "books/datamodule/SchemaUpgrade.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QString>

namespace books {

namespace {

// The columns added to the template after bookkeepings were made from it. The texts are fixed
// here: no name or definition comes from the database or the user.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* definition;
};

constexpr AddedColumn kAddedColumns[] = {
    {"CBUCHUNG", "BENUTZER", "ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWST_PROZENT",
     "ALTER TABLE RechnungPositionen ADD MwSt_Prozent DOUBLE PRECISION DEFAULT 0 NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWSTBETRAG",
     "ALTER TABLE RechnungPositionen ADD MwStBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL"},
    {"DEBITOREN_OP", "GEMAHNTESTUFE", "ALTER TABLE Debitoren_OP ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
    {"DOP_POSITIONEN", "GEMAHNTESTUFE", "ALTER TABLE DOP_Positionen ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
};

// The tables added to the template after bookkeepings were made from it, and what an older
// file's rows give them.
struct AddedTable {
    const char* table;
    const char* definition;
    const char* fill;
};

constexpr AddedTable kAddedTables[] = {
    // What the open debtor items (merged into a payment or not) hold parked under the cash basis:
    // the rows an older file left on the interim accounts unreleased, by the item of their voucher.
    {"DOP_ISTV",
     "CREATE TABLE DOP_IstV (OP_Nr INTEGER NOT NULL, Konto_Nr INTEGER NOT NULL, "
     "IstVKonto_Nr INTEGER DEFAULT 0 NOT NULL, BasisBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL, "
     "CONSTRAINT PK_DOP_IstV PRIMARY KEY (OP_Nr, Konto_Nr))",
     "INSERT INTO DOP_IstV (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag) "
     "SELECT i.OP_Nr, iif(p.UStKonto_Nr <> 0, p.UStKonto_Nr, p.ErtragsKonto_Nr), max(p.Konto_Nr), sum(p.SHBasis) "
     "FROM KontoPosition p JOIN (SELECT min(OP_Nr) AS OP_Nr, Debitor_Nr, Beleg FROM "
     "  (SELECT OP_Nr, Debitor_Nr, Beleg FROM Debitoren_OP UNION ALL SELECT OP_Nr, Debitor_Nr, Beleg FROM DOP_Positionen) "
     "  GROUP BY Debitor_Nr, Beleg) i ON i.Beleg = p.Beleg_Nr AND i.Debitor_Nr = p.Gegenkonto_Nr "
     "WHERE p.IstVBuchung_Nr = 0 AND (p.UStKonto_Nr <> 0 OR p.ErtragsKonto_Nr <> 0) "
     "AND p.Konto_Nr IN (SELECT UStIstVKonto_Nr FROM Buchhaltung UNION SELECT ErtragIstVKonto_Nr FROM Buchhaltung) "
     "GROUP BY 1, 2 HAVING sum(p.SHBasis) <> 0"},
};

}  // namespace

void upgradeSchema(platform::db::Connection& connection)
{
    platform::db::Statement hasColumn(connection, QStringLiteral(
        "select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
    for (const AddedColumn& added : kAddedColumns) {
        hasColumn.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
            .setString(QStringLiteral("C"), QString::fromLatin1(added.column))
            .execute();
        const bool present = hasColumn.next() && hasColumn.getInt(0) > 0;
        hasColumn.close();
        if (!present)
            connection.executeScript(QString::fromLatin1(added.definition));
    }
    platform::db::Statement hasTable(connection, QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T"));
    for (const AddedTable& added : kAddedTables) {
        hasTable.setString(QStringLiteral("T"), QString::fromLatin1(added.table)).execute();
        const bool present = hasTable.next() && hasTable.getInt(0) > 0;
        hasTable.close();
        if (!present)
            connection.executeScript(QString::fromLatin1(added.definition) + QStringLiteral(";\n")
                                     + QString::fromLatin1(added.fill));
    }
}

}  // namespace books
