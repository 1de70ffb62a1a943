#pragma once

#include "platform/ui/ModalDialogs.h"
#include "platform/ui/WorkingWindow.h"

class QWidget;

namespace platform {

// Binds a dialog's logic object to its widget: showing it modally builds the widget over the window
// the user works in (`parent`, the main window, when none is) and runs it until it closes; then that
// window has the keyboard again. `extra` are handed to the widget between the logic and its parent.
//
//     platform::bindDialog<LoginDialog>(session.dialogs(), session.DBLogin(), mainWindow);
//     platform::bindDialog<ZahlungsListeDialog>(dialogs, list, mainWindow, gridTexts);
template <class Widget, class Logic, class... Extra>
void bindDialog(ModalDialogs& dialogs, Logic& logic, QWidget* parent, Extra&... extra)
{
    dialogs.bind(logic, [parent, &extra...](Logic& dialog) {
        const WorkingWindow working(parent);
        Widget widget(dialog, extra..., working.window());
        widget.exec();
    });
}

// Every dialog shown through `dialogs`, however it was bound, gives the window the user worked in
// the keyboard back when it closes: one bound over the main window would otherwise leave the main
// window in front.
inline void giveKeyboardBackAfterEveryDialog(ModalDialogs& dialogs, QWidget* parent)
{
    dialogs.setAround([parent](const std::function<void()>& show) {
        const WorkingWindow working(parent);
        show();
    });
}

}  // namespace platform
