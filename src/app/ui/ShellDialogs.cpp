#include "app/ui/ShellDialogs.h"

#include "app/Session.h"
#include "app/ui/AboutBoxDialog.h"
#include "app/ui/ChangePasswordDialog.h"
#include "app/ui/LoginDialog.h"
#include "app/ui/ServerDatabaseDialog.h"

namespace app {
namespace {

template <class Widget, class Logic>
void bindTo(Session& session, Logic& logic, QWidget* parent)
{
    session.dialogs().bind(logic, [parent](Logic& dialog) {
        Widget widget(dialog, parent);
        widget.exec();
    });
}

}  // namespace

void bindShellDialogs(Session& session, QWidget* parent)
{
    bindTo<LoginDialog>(session, session.DBLogin(), parent);
    bindTo<ServerDatabaseDialog>(session, session.MultiUser(), parent);
    bindTo<ChangePasswordDialog>(session, session.ChangePassword(), parent);
    bindTo<AboutBoxDialog>(session, session.AboutBox(), parent);
}

}  // namespace app
