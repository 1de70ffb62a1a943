#include "platform/db/DbErrorText.h"

#include "platform/db/DbError.h"

#include <algorithm>
#include <array>

namespace platform::db {
namespace {

// Firebird's codes (iberror.h), spelt out so that the table reads without the client headers.
constexpr long kBadDbFormat = 335544323;     // isc_bad_db_format: "file … is not a valid database"
constexpr long kIoError = 335544344;         // isc_io_error: "I/O error during … operation for file …"
constexpr long kNoPrivilege = 335544352;     // isc_no_priv: "no permission for … access to TABLE …"
constexpr long kConnLost = 335544648;        // isc_conn_lost: "Connection lost to pipe server"
constexpr long kNetReadError = 335544726;    // isc_net_read_err: "Error reading data from the connection"
constexpr long kNetWriteError = 335544727;   // isc_net_write_err: "Error writing data to the connection"
constexpr long kLostConnection = 335544741;  // isc_lost_db_connection: "Connection lost to database"
constexpr long kAttachmentShutdown = 335544856;  // isc_att_shutdown: "connection shutdown"
constexpr long kLogin = 335544472;           // isc_login: "Your user name and password are not defined"
constexpr long kNetworkError = 335544721;    // isc_network_error: "Unable to complete network request to host"
constexpr long kIoOpenError = 335544734;     // isc_io_open_err: "Error while trying to open file"
constexpr long kEngineMismatch = 335545107;  // isc_already_opened: "Database already opened with engine instance …"

// Whether Firebird's own text goes below the German one. It helps support where the German text
// names a cause among several; where it says all the user can act on (no rights, a file another
// program holds, and every fault of the connection itself: a server out of reach, a wrong login, a
// connection that is gone) the engine's English line only repeats it.
enum class EngineText { Below, Left };

struct Reason {
    long gdsCode;  // anywhere in the status: the detail codes say more than the primary one
    const char* text;
    EngineText engineText = EngineText::Below;
};

constexpr char kLostText[] = "Die Verbindung zum Datenbank-Server ist unterbrochen. Schliessen Sie die Buchhaltung "
                             "und öffnen Sie sie erneut, sobald der Server wieder erreichbar ist.";

// The first reason whose code the error carries applies: the specific causes of an I/O error
// come before the I/O error itself, a connection lost on the way before the network error that
// carries it.
constexpr std::array kReasons{
    Reason{kNoPrivilege, "Ihr Datenbank-Benutzer hat nicht die Rechte, die das Programm an dieser Buchhaltung "
                         "braucht. Melden Sie sich als Administrator (SYSDBA) an, oder lassen Sie sich vom "
                         "Administrator die Rechte geben.", EngineText::Left},
    Reason{kNetReadError, kLostText, EngineText::Left},
    Reason{kNetWriteError, kLostText, EngineText::Left},
    Reason{kLostConnection, kLostText, EngineText::Left},
    Reason{kConnLost, kLostText, EngineText::Left},
    Reason{kAttachmentShutdown, kLostText, EngineText::Left},
    // The engine's 'I/O error during "lock" operation' of a file that another process holds.
    Reason{kEngineMismatch, "Die Buchhaltung ist in einem anderen Programm geöffnet, zum Beispiel in einem zweiten "
                            "Brevalo. Schliessen Sie sie dort und versuchen Sie es erneut.", EngineText::Left},
    Reason{kIoOpenError, "Die Datei kann nicht geöffnet werden: Es gibt sie nicht, oder das Programm darf sie nicht "
                         "lesen und schreiben."},
    Reason{kBadDbFormat, "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
    Reason{kIoError, "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
    Reason{kNetworkError, "Der Datenbank-Server ist nicht erreichbar. Prüfen Sie die Adresse des Servers und ob "
                          "er läuft.", EngineText::Left},
    Reason{kLogin, "Benutzername oder Passwort ist falsch.", EngineText::Left},
};

const Reason* reasonOf(const DbError& error)
{
    for (const Reason& reason : kReasons) {
        if (error.hasGdsCode(reason.gdsCode))
            return &reason;
    }
    return nullptr;
}

}  // namespace

QString germanReason(const DbError& error)
{
    const Reason* reason = reasonOf(error);
    return reason ? QString::fromUtf8(reason->text) : QString();
}

QString describeDbError(const DbError& error)
{
    const Reason* reason = reasonOf(error);
    if (!reason)
        return error.message();
    const QString german = QString::fromUtf8(reason->text);
    return reason->engineText == EngineText::Left ? german : german + QLatin1Char('\n') + error.message();
}

bool isConnectionLost(const DbError& error)
{
    // The codes of a connection that is gone once it was made: those the lost-connection text explains.
    return std::any_of(kReasons.begin(), kReasons.end(),
                       [&error](const Reason& reason) { return reason.text == kLostText && error.hasGdsCode(reason.gdsCode); });
}

bool isMissingPrivilege(const DbError& error)
{
    return error.hasGdsCode(kNoPrivilege);
}

}  // namespace platform::db
