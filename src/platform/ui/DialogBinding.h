#pragma once

#include "platform/ui/ModalDialogs.h"

class QWidget;

namespace platform {

// Binds a dialog's logic object to its widget: showing it modally builds the widget over `parent`
// and runs it until it closes.
//
//     platform::bindDialog<LoginDialog>(session.dialogs(), session.DBLogin(), mainWindow);
template <class Widget, class Logic>
void bindDialog(ModalDialogs& dialogs, Logic& logic, QWidget* parent)
{
    dialogs.bind(logic, [parent](Logic& dialog) {
        Widget widget(dialog, parent);
        widget.exec();
    });
}

}  // namespace platform
