#pragma once

#include "platform/ui/ModalDialogs.h"
#include "platform/ui/WorkingWindow.h"

class QWidget;

namespace platform {

// Binds a dialog's logic object to its widget: showing it modally builds the widget over the window
// the user works in (`parent`, the main window, when none is active) and runs it until it closes;
// then that window has the keyboard again.
//
//     platform::bindDialog<LoginDialog>(session.dialogs(), session.DBLogin(), mainWindow);
template <class Widget, class Logic>
void bindDialog(ModalDialogs& dialogs, Logic& logic, QWidget* parent)
{
    dialogs.bind(logic, [parent](Logic& dialog) {
        const WorkingWindow working(parent);
        Widget widget(dialog, working.window());
        widget.exec();
    });
}

}  // namespace platform
