/*
 * Checks how a DbError built from Firebird status codes becomes text for the user. germanReason
 * picks a German sentence from the codes. describeDbError puts that sentence above the engine's
 * text, or uses it alone. isConnectionLost tells which faults end the attachment. Every case goes
 * through all three functions with the same engine text, so one table row fixes what all three
 * must answer for that cause.
 */
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"

#include <gtest/gtest.h>

#include <vector>

using platform::db::DbError;

// The codes as Firebird 3 reports them for each cause (status vectors read from the real engine
// and server), and the German reason shown above Firebird's text, or alone where it says all the
// user can act on: every fault of the connection is told in German only.
TEST(DbErrorText, TheErrorsAUserCanCauseGetAGermanReason)
{
    // One row of the table holds the status codes in the order the engine gives them, the SQL code
    // and the expected answers. engineLine and lost have defaults, so a row names them only where
    // it differs.
    struct Case {
        const char* name;
        std::vector<long> codes;
        int sqlCode;
        const char* reason;  // empty: Firebird's text alone
        // True: the engine text follows the reason on its own line. False: the reason stands alone
        // and the engine text is dropped.
        bool engineLine = true;
        // Whether isConnectionLost must report the attachment as gone. Only the two
        // interrupted-connection rows set it.
        bool lost = false;
    };
    const Case cases[] = {
        {"random bytes", {335544323}, -922, "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
        {"file size is less than expected", {335544344, 335544382}, -902,
         "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
        {"open in another program", {335544344, 335545107}, -902,
         "Die Buchhaltung ist in einem anderen Programm geöffnet, zum Beispiel in einem zweiten Brevalo. Schliessen "
         "Sie sie dort und versuchen Sie es erneut.", false},
        {"missing file", {335544344, 335544734}, -902,
         "Die Datei kann nicht geöffnet werden: Es gibt sie nicht, oder das Programm darf sie nicht lesen und "
         "schreiben."},
        {"server not reachable", {335544721, 335544722}, -902,
         "Der Datenbank-Server ist nicht erreichbar. Prüfen Sie die Adresse des Servers und ob er läuft.", false},
        {"wrong user or password", {335544472}, -902, "Benutzername oder Passwort ist falsch.", false},
        {"a user without rights", {335544352}, -551,
         "Ihr Datenbank-Benutzer hat nicht die Rechte, die das Programm an dieser Buchhaltung braucht. Melden Sie "
         "sich als Administrator (SYSDBA) an, oder lassen Sie sich vom Administrator die Rechte geben.", false},
        {"server gone while open", {335544721, 335544726}, -902,
         "Die Verbindung zum Datenbank-Server ist unterbrochen. Schliessen Sie die Buchhaltung und öffnen Sie sie "
         "erneut, sobald der Server wieder erreichbar ist.", false, true},
        {"connection ended by the server", {335544856}, -902,
         "Die Verbindung zum Datenbank-Server ist unterbrochen. Schliessen Sie die Buchhaltung und öffnen Sie sie "
         "erneut, sobald der Server wieder erreichbar ist.", false, true},
        {"lock conflict", {335544345, 335544336}, -901, ""},
        {"our own error without codes", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first code is passed as the primary code and the whole vector as the status list.
        // The row without codes passes 0, so front() is never called on an empty vector.
        const DbError error("Firebird text\n-detail", c.sqlCode, c.codes.empty() ? 0 : c.codes.front(), {}, c.codes);
        EXPECT_EQ(platform::db::germanReason(error), QString::fromUtf8(c.reason));
        const QString engine = QStringLiteral("Firebird text\n-detail");
        // The lock-conflict row has an empty reason, so only the engine text is expected. The
        // missing-file row keeps engineLine and expects its reason, a newline, then both engine
        // lines. The wrong-password row expects only its reason.
        const QString expected = !*c.reason    ? engine
                                 : c.engineLine ? QString::fromUtf8(c.reason) + "\n" + engine
                                                : QString::fromUtf8(c.reason);
        EXPECT_EQ(platform::db::describeDbError(error), expected);
        EXPECT_EQ(platform::db::isConnectionLost(error), c.lost);
    }
}
