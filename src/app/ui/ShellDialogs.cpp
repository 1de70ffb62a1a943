#include "app/ui/ShellDialogs.h"

#include "app/Session.h"
#include "posting/TBuchungsErfassung.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TMultiUser.h"
#include "app/create/ui/CreationDialogs.h"
#include "app/settings/ui/SettingsDialogs.h"
#include "app/print/TBuchungenReport.h"
#include "app/ui/AboutBoxDialog.h"
#include "app/ui/BuchungenReportDialog.h"
#include "app/ui/ChangePasswordDialog.h"
#include "app/ui/LoginDialog.h"
#include "app/ui/ServerDatabaseDialog.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/ui/DialogBinding.h"
#include "posting/ui/PostingDialogs.h"

namespace app {

void bindShellDialogs(Session& session, QWidget* parent)
{
    platform::ModalDialogs& dialogs = session.dialogs();
    platform::bindDialog<LoginDialog>(dialogs, session.DBLogin(), parent);
    platform::bindDialog<ServerDatabaseDialog>(dialogs, session.MultiUser(), parent);
    platform::bindDialog<ChangePasswordDialog>(dialogs, session.ChangePassword(), parent);
    platform::bindDialog<AboutBoxDialog>(dialogs, session.AboutBox(), parent);
    platform::bindDialog<BuchungenReportDialog>(dialogs, session.BuchungenReport(), parent);
    platform::report::bindReportWindows(dialogs, session.Reports(), parent);
}

void bindAllDialogs(Session& session, QWidget* parent)
{
    bindShellDialogs(session, parent);
    bindCreationDialogs(session, parent);
    bindSettingsDialogs(session, parent);
    posting::bindPostingDialogs(session.dialogs(), session.BuchungsErfassung(), parent);
}

}  // namespace app
