#include "platform/ui/WorkingWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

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

// A field a message was about is typed over: what it holds is selected.
void selectContents(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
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
    , selectField_(field != nullptr)
{
}

WorkingWindow::~WorkingWindow()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->activateWindow();
    if (field_ && field_->isVisible() && field_->isEnabled()) {
        field_->setFocus(Qt::OtherFocusReason);
        if (selectField_)
            selectContents(field_);
    }
}

}  // namespace platform
