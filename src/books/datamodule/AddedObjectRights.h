#pragma once

#include <span>

namespace platform::db {
class Connection;
}

namespace books {

// A table or generator that bookkeepings gained after users were granted their rights in them.
struct AddedObject {
    enum class Kind { Table, Generator };
    const char* name;  // as the catalogue holds it, in capitals
    Kind kind;
};

// Gives every user and role, on each of `added`, the rights they hold on each other object of its
// kind in the bookkeeping: on a table SELECT, INSERT, UPDATE, DELETE and REFERENCES, on a
// generator USAGE. A user granted before a table was added (scripts/grant-user.sh grants every
// table and generator there is) so works on with it. A right held on only some of the other
// objects is not given. Who holds what, and the names, come from the catalogue and go quoted into
// the statements. What is held already is left alone, so a second run grants nothing.
//
// Example: ANNA, who holds every right on each table but the added DOP_IstV, gets
//     GRANT SELECT, INSERT, UPDATE, DELETE, REFERENCES ON TABLE "DOP_ISTV" TO USER "ANNA"
//
// Runs in the caller's transaction when one is open (each grant takes effect at its commit), else
// each grant commits by itself. Returns the number of grants made. Throws `platform::db::DbError`;
// a user who may not grant the missing rights gets the engine's "no permission".
int grantTheOthersRights(platform::db::Connection& connection, std::span<const AddedObject> added);
// Whether `grantTheOthersRights` would grant anything: reads the catalogue only.
bool lacksTheOthersRights(platform::db::Connection& connection, std::span<const AddedObject> added);

}  // namespace books
