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
// The user the database names for `connection`, as it stores it in a row saved there. Throws DbError.
QString PendingRowOwnerOf(platform::db::Connection& connection);

}  // namespace journal
