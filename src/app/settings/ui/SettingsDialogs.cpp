/*
 * Passes SettingsDialog, the session's dialog registry and its BH_Einstellungen logic to
 * platform::bindDialog, the one step needed to bind the settings dialog.
 */
#include "app/settings/ui/SettingsDialogs.h"

#include "app/Session.h"
#include "app/settings/TBH_Einstellungen.h"
#include "app/settings/ui/SettingsDialog.h"
#include "platform/ui/DialogBinding.h"

namespace app {

void bindSettingsDialogs(Session& session, QWidget* parent)
{
    platform::bindDialog<SettingsDialog>(session.dialogs(), session.BH_Einstellungen(), parent);
}

}  // namespace app
