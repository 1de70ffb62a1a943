#include "books/datamodule/SchemaUpgrade.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/Statement.h"

#include <QString>

namespace books {

namespace {

constexpr AddedColumn kAddedColumns[] = {
    {"CBUCHUNG", "BENUTZER", "ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWST_PROZENT",
     "ALTER TABLE RechnungPositionen ADD MwSt_Prozent DOUBLE PRECISION DEFAULT 0 NOT NULL"},
    {"RECHNUNGPOSITIONEN", "MWSTBETRAG",
     "ALTER TABLE RechnungPositionen ADD MwStBetrag NUMERIC(18,2) DEFAULT 0 NOT NULL"},
    {"DEBITOREN_OP", "GEMAHNTESTUFE", "ALTER TABLE Debitoren_OP ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
    {"DOP_POSITIONEN", "GEMAHNTESTUFE", "ALTER TABLE DOP_Positionen ADD GemahnteStufe INTEGER DEFAULT 0 NOT NULL"},
    {"KONTO", "KENNZAHLANDEREMETHODE", "ALTER TABLE Konto ADD KennzahlAndereMethode VARCHAR(10) DEFAULT '' NOT NULL"},
};

const QString kNoRightToUpgrade = QStringLiteral(
    "Diese Buchhaltung stammt von einer älteren Programmversion und muss beim ersten Öffnen ergänzt werden. "
    "Das darf nur der Administrator (SYSDBA) oder der Besitzer der Datenbank: Öffnen Sie sie einmal so, "
    "danach auch mit Ihrem Benutzer.");

// The tables added to the template after bookkeepings were made from it, and what an older
// file's rows give them.
struct AddedTable {
    const char* table;       // as the catalogue holds it, in capitals
    const char* definition;
    const char* fill;
};

constexpr AddedTable kAddedTables[] = {
    // What the open debtor items (merged into a payment or not) hold parked under the cash basis:
    // the rows an older file left on the interim accounts unreleased, by the item of their voucher.
    // An item that holds some already (another user posted meanwhile) keeps what it holds.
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
     "AND NOT EXISTS (SELECT 1 FROM DOP_IstV d WHERE d.OP_Nr = i.OP_Nr) "
     "GROUP BY 1, 2 HAVING sum(p.SHBasis) <> 0"},
};

// Whether a column or table is there; each check runs in a transaction of its own, so it sees
// what another user committed meanwhile.
class CatalogueCheck {
public:
    explicit CatalogueCheck(platform::db::Connection& connection)
        : hasColumn_(connection, QStringLiteral("select count(*) from RDB$RELATION_FIELDS "
                                                "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"))
        , hasTable_(connection, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T"))
    {
    }

    bool present(const AddedColumn& added)
    {
        hasColumn_.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
            .setString(QStringLiteral("C"), QString::fromLatin1(added.column));
        return found(hasColumn_);
    }

    bool present(const AddedTable& added)
    {
        hasTable_.setString(QStringLiteral("T"), QString::fromLatin1(added.table));
        return found(hasTable_);
    }

private:
    static bool found(platform::db::Statement& count)
    {
        count.execute();
        const bool there = count.next() && count.getInt(0) > 0;
        count.close();
        return there;
    }

    platform::db::Statement hasColumn_;
    platform::db::Statement hasTable_;
};

// Runs the definition of what `check` does not find; true when this call added it, false when
// another user's came first (a duplicate in the catalogue, or a lock he still holds: run again).
template <class Added>
bool addMissing(platform::db::Connection& connection, CatalogueCheck& check, const Added& added)
{
    bool addedHere = false;
    try {
        platform::db::retryOnLockConflict([&] {
            try {
                connection.executeScript(QString::fromLatin1(added.definition));
                addedHere = true;
            } catch (const platform::db::DbError&) {
                if (!check.present(added))
                    throw;
            }
        });
    } catch (const platform::db::DbError& error) {
        if (platform::db::isMissingPrivilege(error))
            throw platform::db::DbError(kNoRightToUpgrade);
        throw;
    }
    return addedHere;
}

}  // namespace

std::span<const AddedColumn> addedColumns()
{
    return kAddedColumns;
}

void upgradeSchema(platform::db::Connection& connection)
{
    CatalogueCheck check(connection);
    for (const AddedColumn& added : kAddedColumns) {
        if (!check.present(added))
            addMissing(connection, check, added);
    }
    // The user who made a table fills it.
    for (const AddedTable& added : kAddedTables) {
        if (!check.present(added) && addMissing(connection, check, added))
            connection.executeScript(QString::fromLatin1(added.fill));
    }
}

}  // namespace books
