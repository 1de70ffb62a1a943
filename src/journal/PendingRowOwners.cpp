/*
 * Reads who owns pending rows: each `CBuchung` row number mapped to its trimmed `Benutzer`, and
 * the user the database reports for a connection, which a row saved there is stored under.
 */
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

QString PendingRowOwnerOf(platform::db::Connection& connection)
{
    platform::db::Statement user(connection, QStringLiteral("Select CURRENT_USER from rdb$database"));
    user.execute();
    const platform::db::ClosingRows closing(user);
    // An empty result row gives an empty name.
    return user.next() ? user.getString(0).trimmed() : QString();
}

}  // namespace journal
