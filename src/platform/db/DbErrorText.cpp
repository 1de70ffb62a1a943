#include "platform/db/DbErrorText.h"

#include "platform/db/DbError.h"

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
constexpr long kEngineMismatch = 335545107;  // "Database already opened with engine instance, incompatible …"

struct Reason {
    long gdsCode;  // anywhere in the status: the detail codes say more than the primary one
    const char* text;
};

constexpr char kLostText[] = "Die Verbindung zum Datenbank-Server ist unterbrochen. Schliessen Sie die Buchhaltung "
                             "und öffnen Sie sie erneut, sobald der Server wieder erreichbar ist.";

// The first reason whose code the error carries applies: the specific causes of an I/O error
// come before the I/O error itself, a connection lost on the way before the network error that
// carries it.
constexpr std::array kReasons{
    Reason{kNoPrivilege, "Ihr Datenbank-Benutzer darf diese Buchhaltung nicht lesen. Melden Sie sich als "
                         "Administrator (SYSDBA) an, oder lassen Sie sich vom Administrator die Rechte geben."},
    Reason{kNetReadError, kLostText},
    Reason{kNetWriteError, kLostText},
    Reason{kLostConnection, kLostText},
    Reason{kConnLost, kLostText},
    Reason{kAttachmentShutdown, kLostText},
    Reason{kEngineMismatch, "Die Buchhaltung ist bereits in einem anderen Brevalo-Programm geöffnet. Schliessen "
                            "Sie sie dort und versuchen Sie es erneut."},
    Reason{kIoOpenError, "Die Datei kann nicht geöffnet werden: Es gibt sie nicht, oder das Programm darf sie nicht "
                         "lesen und schreiben."},
    Reason{kBadDbFormat, "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
    Reason{kIoError, "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
    Reason{kNetworkError, "Der Datenbank-Server ist nicht erreichbar. Prüfen Sie die Adresse des Servers und ob "
                          "er läuft."},
    Reason{kLogin, "Benutzername oder Passwort ist falsch."},
};

}  // namespace

QString germanReason(const DbError& error)
{
    for (const Reason& reason : kReasons) {
        if (error.hasGdsCode(reason.gdsCode))
            return QString::fromUtf8(reason.text);
    }
    return {};
}

QString describeDbError(const DbError& error)
{
    const QString reason = germanReason(error);
    return reason.isEmpty() ? error.message() : reason + QLatin1Char('\n') + error.message();
}

}  // namespace platform::db
