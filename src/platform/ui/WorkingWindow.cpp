#include "platform/ui/WorkingWindow.h"

#include <QApplication>

namespace platform {

namespace {

QWidget* activeWindowOr(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return fallback;
}

}  // namespace

WorkingWindow::WorkingWindow(QWidget* fallback)
    : window_(activeWindowOr(fallback))
    , field_(QApplication::focusWidget())
{
    if (field_ && field_->window() != window_)
        field_ = nullptr;
}

WorkingWindow::WorkingWindow(QWidget* fallback, QWidget* field)
    : window_(field ? field->window() : activeWindowOr(fallback))
    , field_(field)
{
}

WorkingWindow::~WorkingWindow()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->activateWindow();
    if (field_ && field_->isVisible() && field_->isEnabled())
        field_->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
