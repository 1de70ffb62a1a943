#pragma once

#include <span>

namespace platform::db {
class Connection;
}

namespace books {

// A column added to the template after bookkeepings were made from it, with the statement that
// adds it to an older file. The texts are fixed in the code: no name or definition comes from the
// database or the user.
struct AddedColumn {
    const char* table;       // as the catalogue holds it, in capitals
    const char* column;
    const char* definition;  // the ALTER TABLE that adds it with its template definition and default
};

// Every column added since, oldest first.
std::span<const AddedColumn> addedColumns();

// Brings a bookkeeping made from an older template up to the columns the program reads: each
// column added since is added where it is missing, with the definition and default it has in the
// template, so an older file opens and works as a new one. A column already there is left alone.
// A table added since is made and filled from what the older file holds.
//
// Example: a bookkeeping of last year without `CBuchung.Benutzer` gets
//     ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL
// and its pending rows then show as the current user's.
//
// Two users opening the same older file on the server at once both find the column missing; the
// one whose addition fails because the other's came first (a duplicate in the catalogue, or a
// lock the other still holds) looks again and goes on once the column is there.
//
// Throws `platform::db::DbError` when a column cannot be added: a user without the right to alter
// the tables gets a German message that says who may bring the file up to date.
void upgradeSchema(platform::db::Connection& connection);

}  // namespace books
