/*
 * Fills and reads the login dialog. FormShow resets the fields and restores the last server
 * address and path from an ini file in the current directory. bLoginClick copies the choices into
 * the result members and into the main form's credentials. databaseFolder derives from those
 * results where bookkeepings are found. The server fields are stored only after a multi-user login
 * with both of them filled, so the next start offers them again.
 */
#include "app/TDBLogin.h"

#include "app/DatabaseName.h"
#include "app/ProgramSettings.h"
#include "app/Session.h"
#include "app/TForm1.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QSettings>

namespace app {
namespace {

const QString kIPServerKey = QStringLiteral("DBLogin/eIPServer");
const QString kLocalServerPathKey = QStringLiteral("DBLogin/eLocalServerPath");

QString propertiesStorePath()
{
    return QDir::current().filePath(TDBLogin::PropertiesStoreName);
}

}  // namespace

TDBLogin::TDBLogin(Session& session)
    : session_(session)
{
}

void TDBLogin::FormShow()
{
    // The address is cleared first, so it starts empty when nothing was stored; the path gets no
    // such clearing and keeps its previous value as the default.
    eIPServer.clear();
    restoreServerFields();
    eUserNameHint = StandardUser;
    eUserName.clear();
    ePassword.clear();
    ExitApplication = true;
    // The main form's credentials are emptied, so a dialog left without logging in hands on no
    // user or password.
    session_.Form1().ActUserName.clear();
    session_.Form1().ActPassword.clear();
    cMultiUser = false;
    ServerFieldsVisible = false;
    ActiveControl = Control::eUserName;
}

void TDBLogin::cMultiUserPropertiesEditValueChanged()
{
    ServerFieldsVisible = cMultiUser;
}

void TDBLogin::bLoginClick()
{
    MultiUser = cMultiUser;
    if (MultiUser) {
        if (eIPServer.isEmpty() || eLocalServerPath.isEmpty()) {
            session_.prompts().message(QStringLiteral("Bei MultiUser bitte IP-Server und Pfad eingeben!"));
            ActiveControl = Control::eIPServer;
            return;
        }
        IPServer = eIPServer;
        LocalServerPath = withTrailingSeparator(eLocalServerPath);
        storeServerFields();
    }

    TForm1& form = session_.Form1();
    // A field left empty (or with blanks only) logs in as its placeholder shows.
    form.ActUserName = eUserName.trimmed().isEmpty() ? eUserNameHint : eUserName.trimmed();
    // The embedded engine of single-user mode checks no password; a server gets the
    // administrator's standard password from the settings when the field is left empty.
    if (!ePassword.isEmpty() || !MultiUser)
        form.ActPassword = ePassword;
    else
        form.ActPassword = ProgramSettings(session_.programFolder()).serverAdminDefaultPassword();
    ExitApplication = false;
}

QString TDBLogin::databaseFolder() const
{
    const QString local = session_.programFolder().filePath(QStringLiteral("DB"));
    if (!MultiUser)
        return local;
    const QDir server(QDir(LocalServerPath).filePath(QStringLiteral("DB")));
    // A relative server path, or one this computer cannot reach, falls back to the program
    // folder's "DB".
    return server.isAbsolute() && server.exists() ? server.path() : local;
}

void TDBLogin::restoreServerFields()
{
    const QSettings store(propertiesStorePath(), QSettings::IniFormat);
    // The field's current value is the default, so a missing key leaves the field as it was.
    eIPServer = store.value(kIPServerKey, eIPServer).toString();
    eLocalServerPath = store.value(kLocalServerPathKey, eLocalServerPath).toString();
}

void TDBLogin::storeServerFields() const
{
    QSettings store(propertiesStorePath(), QSettings::IniFormat);
    store.setValue(kIPServerKey, eIPServer);
    store.setValue(kLocalServerPathKey, eLocalServerPath);
}

}  // namespace app
