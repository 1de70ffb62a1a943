/*
 * Binds NewBookkeepingDialog to the session's NewBH logic, shown modally with `parent` as its
 * owner window.
 */
#include "app/create/ui/CreationDialogs.h"

#include "app/Session.h"
#include "app/create/TNewBH.h"
#include "app/create/ui/NewBookkeepingDialog.h"
#include "platform/ui/DialogBinding.h"

namespace app {

void bindCreationDialogs(Session& session, QWidget* parent)
{
    platform::bindDialog<NewBookkeepingDialog>(session.dialogs(), session.NewBH(), parent);
}

}  // namespace app
