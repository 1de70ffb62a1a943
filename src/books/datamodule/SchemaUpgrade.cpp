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
}

}  // namespace books
