/*
 * Binds the main window's settings command to showing the session's settings dialog modally.
 */
#include "app/settings/SettingsCommand.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/settings/TBH_Einstellungen.h"
#include "platform/ui/ModalDialogs.h"

namespace app {

void installSettingsCommand(Session& session)
{
    // The session is captured by reference, so it must outlive the command.
    session.Form1().setCommand(Command::Buchhaltung2Click,
                               [&session] { session.dialogs().showModal(session.BH_Einstellungen()); });
}

}  // namespace app
