#include "app/create/ui/CreationDialogs.h"

#include "app/Session.h"
#include "app/create/ui/NewBookkeepingDialog.h"
#include "app/settings/ui/SettingsDialog.h"

namespace app {

void bindCreationDialogs(Session& session, QWidget* parent)
{
    session.dialogs().bind(session.NewBH(), [parent](TNewBH& dialog) { NewBookkeepingDialog(dialog, parent).exec(); });
    session.dialogs().bind(session.BH_Einstellungen(),
                           [parent](TBH_Einstellungen& dialog) { SettingsDialog(dialog, parent).exec(); });
}

}  // namespace app
