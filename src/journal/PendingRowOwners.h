#pragma once

#include <QString>

#include <map>

namespace platform::db {
class Connection;
}

namespace journal {

// Who saved each pending row (the user the database names for the saving connection), by row
// number. Throws DbError.
std::map<int, QString> PendingRowOwners(platform::db::Connection& connection);
// Who saved the pending row `cBuchungNr` (empty when it is gone). Throws DbError.
QString PendingRowOwner(platform::db::Connection& connection, int cBuchungNr);

}  // namespace journal
