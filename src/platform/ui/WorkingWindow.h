#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// The window the user works in while a message or dialog of the program is shown over it, and the
// field that gets the keyboard back afterwards. A message or dialog shown over another window (the
// main window) raised that window, and after it closed the typing landed there, where the main
// window's keys act on the whole bookkeeping.
//
// The window the user works in is the one the last click or key went to, not the one the window
// system calls active: that changes only some time after a dialog closed or a window was raised,
// and meanwhile it is another window or none. A window that is gone (a dialog just closed, a menu)
// hands over to the window it was shown over.
//
//     const WorkingWindow working(mainWindow);   // the active dialog, else the window worked in, else mainWindow
//     QMessageBox::warning(working.window(), title, text);
//                                                // now that window is in front again, its field focused
class WorkingWindow {
public:
    // The active modal dialog, else the window the user works in, else `fallback`; the field that
    // has the keyboard in it now.
    explicit WorkingWindow(QWidget* fallback);
    // `field`'s window and `field`, whose contents are selected afterwards, to be typed over.
    WorkingWindow(QWidget* fallback, QWidget* field);
    ~WorkingWindow();
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

    // The parent for what is shown meanwhile.
    QWidget* window() const { return window_; }

    // From now on the application notes where each click and key goes (done by the program's
    // prompts when they are made; until then the window system's active window counts).
    static void followUserInput();

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> field_;
    bool selectField_ = false;
};

}  // namespace platform
