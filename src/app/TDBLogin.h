#pragma once

#include <QString>

namespace app {

class Session;

// The login dialog "DB Login": asks once, at start, for the database user and password that
// every connection of the run uses, and for the multi-user mode with the server's address and
// the program folder as the server sees it. It does not connect: a wrong password shows when
// the first bookkeeping is opened.
class TDBLogin {
public:
    static inline const QString Caption = QStringLiteral("Anmeldung");
    // The database server's standard administrator, used when the user field is left empty.
    static inline const QString StandardUser = QStringLiteral("SYSDBA");
    // The screen-state store that keeps the server fields, an ini file in the current directory.
    static inline const QString PropertiesStoreName = QStringLiteral("cxPropertiesStore1");

    enum class Control { eUserName, ePassword, cMultiUser, eIPServer, eLocalServerPath, bLogin };

    explicit TDBLogin(Session& session);

    // Controls.
    QString eUserName;
    QString eUserNameHint;       // shown greyed in the empty user field
    QString ePassword;           // masked; no hint: a password is never shown
    bool cMultiUser = false;     // "Mehrbenutzerbetrieb"
    QString eIPServer;           // "IP Server"
    QString eLocalServerPath;    // "Pfad lokal (exe)"
    bool ServerFieldsVisible = false;
    Control ActiveControl = Control::eUserName;

    // Results.
    bool MultiUser = false;
    QString IPServer;
    QString LocalServerPath;     // ends with the server's path separator
    bool ExitApplication = true; // stays true when the dialog is left without logging in

    void FormShow();
    void cMultiUserPropertiesEditValueChanged();
    void bLoginClick();

    // The folder "DB" in which this computer finds the bookkeepings, lists them and makes new ones:
    // the program folder's; in multi-user mode the server's (`LocalServerPath` + "DB") where this
    // computer reaches it under that path (on the server itself, or mounted there), otherwise the
    // program folder's, which is then the server's folder shared with this computer.
    QString databaseFolder() const;

private:
    void restoreServerFields();
    void storeServerFields() const;

    Session& session_;
};

}  // namespace app
