#include "journal/PendingRowOwners.h"

#include "platform/db/Statement.h"

namespace journal {

std::map<int, QString> PendingRowOwners(platform::db::Connection& connection)
{
    platform::db::Statement owners(connection, QStringLiteral("Select CBuchung_Nr, Benutzer from CBuchung"));
    std::map<int, QString> found;
    for (owners.execute(); owners.next();)
        found.emplace(static_cast<int>(owners.getInt(0)), owners.getString(1).trimmed());
    return found;
}

QString PendingRowOwner(platform::db::Connection& connection, int cBuchungNr)
{
    platform::db::Statement owner(connection, QStringLiteral("Select Benutzer from CBuchung where CBuchung_Nr = :Nr"));
    owner.setInt(QStringLiteral("Nr"), cBuchungNr).execute();
    const platform::db::ClosingRows closing(owner);
    return owner.next() ? owner.getString(0).trimmed() : QString();
}

}  // namespace journal
