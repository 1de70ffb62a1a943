#pragma once

#include <QString>

namespace platform::db {

class DbError;

// What a database error that the user can cause means, in German: a file that is no database or is
// damaged, a file that another program holds, a server out of reach, a wrong user or password.
// Recognised by Firebird's GDS code (and SQLCODE where the code alone is too wide). Empty for every
// other error, whose Firebird text is all we can say.
QString germanReason(const DbError& error);

// The German reason with Firebird's own text below it, for the user and for support; Firebird's
// text alone when no reason applies. Example for a text file opened as a bookkeeping:
//   "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt.\nI/O error during "read" …"
// A user without rights, a file another program holds and a connection that is gone get the German
// text alone: it says all the user can do about them.
QString describeDbError(const DbError& error);

// The connection to the server is gone (the server stopped, the network failed, the administrator
// ended it): nothing more can be read or written over it.
bool isConnectionLost(const DbError& error);

// The database user lacks a right on a table or generator (or to alter a table).
bool isMissingPrivilege(const DbError& error);

}  // namespace platform::db
