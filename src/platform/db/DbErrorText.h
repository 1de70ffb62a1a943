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
QString describeDbError(const DbError& error);

}  // namespace platform::db
