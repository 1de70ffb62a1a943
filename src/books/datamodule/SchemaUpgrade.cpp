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
};

const QString kNoRightToUpgrade = QStringLiteral(
    "Diese Buchhaltung stammt von einer älteren Programmversion und muss beim ersten Öffnen ergänzt werden. "
    "Das darf nur der Administrator (SYSDBA) oder der Besitzer der Datenbank: Öffnen Sie sie einmal so, "
    "danach auch mit Ihrem Benutzer.");

class ColumnCheck {
public:
    explicit ColumnCheck(platform::db::Connection& connection)
        : hasColumn_(connection, QStringLiteral("select count(*) from RDB$RELATION_FIELDS "
                                                "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"))
    {
    }

    // Each check runs in a transaction of its own, so it sees what another user committed meanwhile.
    bool present(const AddedColumn& added)
    {
        hasColumn_.setString(QStringLiteral("T"), QString::fromLatin1(added.table))
            .setString(QStringLiteral("C"), QString::fromLatin1(added.column))
            .execute();
        const bool found = hasColumn_.next() && hasColumn_.getInt(0) > 0;
        hasColumn_.close();
        return found;
    }

private:
    platform::db::Statement hasColumn_;
};

}  // namespace

std::span<const AddedColumn> addedColumns()
{
    return kAddedColumns;
}

void upgradeSchema(platform::db::Connection& connection)
{
    ColumnCheck check(connection);
    for (const AddedColumn& added : kAddedColumns) {
        if (check.present(added))
            continue;
        try {
            platform::db::retryOnLockConflict([&] {
                try {
                    connection.executeScript(QString::fromLatin1(added.definition));
                } catch (const platform::db::DbError&) {
                    // Another user added it first; a lock conflict while he still holds it runs again.
                    if (!check.present(added))
                        throw;
                }
            });
        } catch (const platform::db::DbError& error) {
            if (platform::db::isMissingPrivilege(error))
                throw platform::db::DbError(kNoRightToUpgrade);
            throw;
        }
    }
}

}  // namespace books
