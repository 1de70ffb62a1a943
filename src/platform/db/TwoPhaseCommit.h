#pragma once

namespace platform::db {

class Connection;

// Commits the explicit transactions of two connections (two database files) as one: both are
// prepared first and then committed through Firebird's distributed transaction coordinator, so a
// failure before the commit leaves neither database changed.
//
//     first.startTransaction();  second.startTransaction();
//     ... write into both ...
//     commitTogether(first, second);   // throws DbError and rolls both back on failure
//
// Both connections must be in an explicit transaction; afterwards neither is.
void commitTogether(Connection& first, Connection& second);

}  // namespace platform::db
