#include "platform/db/DbErrorText.h"

#include "platform/db/DbError.h"

#include <array>

namespace platform::db {
namespace {

// Firebird's codes (iberror.h), spelt out so that the table reads without the client headers.
constexpr long kBadDbFormat = 335544323;     // isc_bad_db_format: "file … is not a valid database"
constexpr long kIoError = 335544344;         // isc_io_error: "I/O error during … operation for file …"
constexpr long kLogin = 335544472;           // isc_login: "Your user name and password are not defined"
constexpr long kNetworkError = 335544721;    // isc_network_error: "Unable to complete network request to host"
constexpr long kIoOpenError = 335544734;     // isc_io_open_err: "Error while trying to open file"
constexpr long kEngineMismatch = 335545107;  // "Database already opened with engine instance, incompatible …"

struct Reason {
    long gdsCode;  // anywhere in the status: the detail codes say more than the primary one
    const char* text;
};

// The first reason whose code the error carries applies: the specific causes of an I/O error
// come before the I/O error itself.
constexpr std::array kReasons{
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
