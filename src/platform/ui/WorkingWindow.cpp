#include "platform/ui/WorkingWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QList>

namespace platform {

namespace {

// The window a widget is in, and the windows that one was shown over, nearest first.
QList<QPointer<QWidget>> windowsUnder(QWidget* widget)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* window = widget->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        windows.append(window);
    return windows;
}

// A window no longer shown (a dialog just closed, a menu, a drop-down) or gone.
bool isGone(const QWidget* window)
{
    return !window || !window->isVisible() || window->windowType() == Qt::Popup;
}

// Notes the window of each click and key, on the application: the window the user works in. It
// keeps the windows that one was shown over, as a dialog that closes is gone with its parent.
class UserInputWindow final : public QObject {
public:
    explicit UserInputWindow(QObject* parent) : QObject(parent) { setObjectName(kName); }

    static constexpr const char* kName = "brevaloUserInputWindow";

    // The window the last input went to, else the first one still shown that it was shown over.
    QWidget* window() const
    {
        for (const QPointer<QWidget>& window : windows_)
            if (!isGone(window))
                return window;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (watched->isWidgetType())
                windows_ = windowsUnder(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> windows_;
};

const UserInputWindow* userInput()
{
    return qApp ? qApp->findChild<UserInputWindow*>(QString::fromLatin1(UserInputWindow::kName),
                                                     Qt::FindDirectChildrenOnly)
                : nullptr;
}

QWidget* workingWindowOr(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (const UserInputWindow* input = userInput())
        if (QWidget* worked = input->window())
            return worked;
    if (QWidget* active = QApplication::activeWindow())
        for (const QPointer<QWidget>& window : windowsUnder(active))
            if (!isGone(window))
                return window;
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

void WorkingWindow::followUserInput()
{
    if (!qApp || userInput())
        return;
    qApp->installEventFilter(new UserInputWindow(qApp));
}

WorkingWindow::WorkingWindow(QWidget* fallback)
    : window_(workingWindowOr(fallback))
    // The window's own focus field: the application's focus lags behind like its active window.
    , field_(window_ ? window_->focusWidget() : nullptr)
{
    followUserInput();
}

WorkingWindow::WorkingWindow(QWidget* fallback, QWidget* field)
    : window_(field ? field->window() : workingWindowOr(fallback))
    , field_(field)
    , selectField_(field != nullptr)
{
    followUserInput();
}

WorkingWindow::~WorkingWindow()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->raise();
    window_->activateWindow();
    if (field_ && field_->isVisible() && field_->isEnabled()) {
        field_->setFocus(Qt::OtherFocusReason);
        if (selectField_)
            selectContents(field_);
    }
}

}  // namespace platform
