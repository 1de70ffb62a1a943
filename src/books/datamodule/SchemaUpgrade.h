#pragma once

namespace platform::db {
class Connection;
}

namespace books {

// Brings a bookkeeping made from an older template up to the columns the program reads: each
// column added since is added where it is missing, with the definition and default it has in the
// template, so an older file opens and works as a new one. A column already there is left alone.
// A table added since is made and filled from what the older file holds.
//
// Example: a bookkeeping of last year without `CBuchung.Benutzer` gets
//     ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL
// and its pending rows then show as the current user's.
//
// Throws `platform::db::DbError` when a column cannot be added (another user holds the table).
void upgradeSchema(platform::db::Connection& connection);

}  // namespace books
