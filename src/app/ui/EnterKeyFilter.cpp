#include "app/ui/EnterKeyFilter.h"

#include "app/TForm1.h"
#include "platform/ui/EnterFieldTag.h"
#include "platform/ui/PickerBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace app {
namespace {

bool isInputField(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QComboBox*>(widget))
        return true;
    // Check boxes and radio buttons; push and tool buttons keep Enter.
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QPushButton*>(widget)
           && !qobject_cast<const QToolButton*>(widget);
}

bool takesEnterAsTab(const QWidget* widget)
{
    return isInputField(widget) && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// A button that Enter presses in the dialog (QDialog makes the first auto-default one the default).
bool hasDefaultButton(const QWidget* dialog)
{
    const auto buttons = dialog->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->isVisible() && button->isEnabled() && (button->isDefault() || button->autoDefault());
    });
}

// No input field follows `focus` in its dialog's tab order: the focus chain runs from the dialog
// through its widgets and back to the dialog, which marks where the order wraps around. A dialog
// without a button for Enter (the booking entry posts from its VAT field) keeps Enter as Tab.
bool isLastFieldOfDialog(QWidget* focus)
{
    QWidget* dialog = focus->window();
    if (!qobject_cast<QDialog*>(dialog) || !hasDefaultButton(dialog))
        return false;
    for (QWidget* next = focus->nextInFocusChain(); next && next != dialog && next != focus;
         next = next->nextInFocusChain()) {
        if (next->window() == dialog && takesEnterAsTab(next))
            return false;
    }
    return true;
}

}  // namespace

EnterKeyFilter::EnterKeyFilter(TForm1& logic, QObject* parent)
    : QObject(parent)
    , logic_(logic)
{
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus || !isInputField(focus) || QApplication::activePopupWidget())
        return false;
    // Qt's file dialog has its own Enter (open a folder, choose the file).
    if (qobject_cast<QFileDialog*>(focus->window()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;

    // A choice typed into a pick list is taken before Enter acts (posts, saves, confirms); a
    // refused one keeps the keyboard in the list.
    if (auto* picker = dynamic_cast<platform::PickerBox*>(focus); picker && !picker->endTypingBefore(*key))
        return true;
    KeyMessage message{true, static_cast<Qt::Key>(key->key()), isLastFieldOfDialog(focus)};
    logic_.AppMessage(message, *this);
    if (message.key != Qt::Key_Tab || key->key() == Qt::Key_Tab)
        return false;
    // Delivered as Tab to whatever has the focus after the actions.
    if (QWidget* target = QApplication::focusWidget()) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &tab);
    }
    return true;
}

bool EnterKeyFilter::hasFocus(EnterField field) const
{
    return platform::EnterFieldTag::focused(field) != nullptr;
}

void EnterKeyFilter::trigger(EnterField field)
{
    if (platform::EnterFieldTag* tag = platform::EnterFieldTag::focused(field)) {
        // A copy: the action may close the window that owns the field.
        const std::function<void()> action = tag->action;
        action();
    }
}

}  // namespace app
