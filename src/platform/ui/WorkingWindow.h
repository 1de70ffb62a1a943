#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// The window the user works in while a message or dialog of the program is shown over it, and the
// field that gets the keyboard back afterwards. A message or dialog shown over another window (the
// main window) raised that window, and after it closed the typing landed there, where the main
// window's keys act on the whole bookkeeping.
//
//     const WorkingWindow working(mainWindow);   // the active dialog or window, else mainWindow
//     QMessageBox::warning(working.window(), title, text);
//                                                // now the window is active again, the field focused
class WorkingWindow {
public:
    // The active modal dialog, else the active window, else `fallback`; the field focused now.
    explicit WorkingWindow(QWidget* fallback);
    // `field`'s window and `field`, whose contents are selected afterwards, to be typed over.
    WorkingWindow(QWidget* fallback, QWidget* field);
    ~WorkingWindow();
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

    // The parent for what is shown meanwhile.
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> field_;
    bool selectField_ = false;
};

}  // namespace platform
