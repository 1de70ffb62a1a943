#include "journal/PendingRowCompletion.h"

#include "platform/db/DbError.h"

namespace journal {

PendingRowCompletion::PendingRowCompletion(platform::db::Connection& connection)
    : QryDeleteRow(connection, QStringLiteral("Delete from CBuchung where CBuchung_Nr = :CBuchung_Nr"))
    , QryUnSetStapelKostenbuchung(
          connection, QStringLiteral("Update KostenBuchung Set Stapel = 0 where KBuchung_Nr = :KBuchung_Nr"))
    , QryUnSetStapelKSTPositions(
          connection, QStringLiteral("Update Kosten_ST_Positionen Set Stapel = 0 where KBuchung_Nr = :KBuchung_Nr"))
{
}

bool PendingRowCompletion::complete(const books::CBuchungRow& row)
{
    try {
        QryDeleteRow.setInt(QStringLiteral("CBuchung_Nr"), row.CBuchung_Nr).execute();
    } catch (const platform::db::DbError& error) {
        // Another user's run holds the row (it is posting it) or deleted it while this delete
        // waited (Firebird 3: "cannot update erased record"): the row is theirs, not a failure.
        if (error.isLockConflict() || error.message().contains(QStringLiteral("cannot update erased record")))
            return false;
        throw;
    }
    if (QryDeleteRow.rowsAffected() != 1)
        return false;
    if (row.KostenBuchung_Nr != 0) {
        QryUnSetStapelKostenbuchung.setInt(QStringLiteral("KBuchung_Nr"), row.KostenBuchung_Nr).execute();
        QryUnSetStapelKSTPositions.setInt(QStringLiteral("KBuchung_Nr"), row.KostenBuchung_Nr).execute();
    }
    return true;
}

}  // namespace journal
