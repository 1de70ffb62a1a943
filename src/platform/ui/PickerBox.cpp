#include "platform/ui/PickerBox.h"

#include "platform/ui/TypedChoice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <utility>

namespace platform {
namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A character typed to choose an item (not a space: that would open the drop-down, which then
// takes the keys typed after it).
bool typedCharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() && !(key.modifiers() & kCommandModifiers);
}

// A key that a window's shortcut may take before the list sees it.
bool shortcutKey(const QKeyEvent& key)
{
    return (key.modifiers() & kCommandModifiers) || (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35);
}

}  // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent) {}

void PickerBox::refuseLeftOut(LeftOutReason reason, std::function<void(const QString&)> tell)
{
    leftOutReason_ = std::move(reason);
    tell_ = std::move(tell);
}

QStringList PickerBox::texts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

QStringList PickerBox::keys() const
{
    QStringList keys;
    for (int i = 0; i < count(); ++i)
        keys << itemData(i).toString();
    return keys;
}

void PickerBox::show(int index)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

// Qt's own search went on from the shown item, so "1000" typed on "100002 …" stayed there: the
// keys typed in one go choose together, from the top.
void PickerBox::type(const QString& text)
{
    if (!typing_) {
        typing_ = true;
        before_ = currentIndex();
    }
    if (!lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    lastKey_.start();
    typed_ += text;
    const int choice = typedChoice(texts(), keys(), typed_);
    if (choice < 0) {
        QApplication::beep();
        return;
    }
    show(choice);
}

// Backspace takes back the last key typed.
void PickerBox::untype()
{
    typed_.chop(1);
    lastKey_.start();
    const int choice = typedChoice(texts(), keys(), typed_);
    show(choice >= 0 ? choice : before_);
}

bool PickerBox::endTyping()
{
    if (!typing_)
        return true;
    typing_ = false;
    const QString typed = std::exchange(typed_, QString());
    const TypedMatch match = typedMatch(texts(), keys(), typed);
    if (!match.exact && leftOutReason_) {
        if (const QString reason = leftOutReason_(typed); !reason.isEmpty()) {
            show(before_);
            if (tell_)
                tell_(reason);
            return false;
        }
    }
    if (match.index < 0) {
        show(before_);
        return true;
    }
    show(match.index);
    // Chosen by the user, as a choice from the drop-down says it.
    if (match.index != before_) {
        emit currentIndexChanged(match.index);
        emit currentTextChanged(currentText());
    }
    emit activated(match.index);
    emit textActivated(currentText());
    return true;
}

bool PickerBox::endTypingBefore(const QKeyEvent& key)
{
    return (!isEditable() && typedCharacter(key)) || endTyping();
}

bool PickerBox::event(QEvent* event)
{
    if (typing_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on before the key reaches the list, a window's shortcut before it reaches the
        // window: the typed choice is taken first, and a refused one keeps both here.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool leaves = event->type() == QEvent::KeyPress ? tab : shortcutKey(*key);
        if (leaves && !endTyping()) {
            event->accept();
            return true;
        }
    }
    return QComboBox::event(event);
}

void PickerBox::keyPressEvent(QKeyEvent* event)
{
    if (!isEditable() && typedCharacter(*event)) {
        type(event->text());
        return;
    }
    if (!isEditable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        return;
    if (event->key() == Qt::Key_Escape)
        dropTyping();
    if (typing_ && event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        untype();
        return;
    }
    // Enter, the arrows, F4: on from the typed choice.
    if (typing_ && !endTyping())
        return;
    QComboBox::keyPressEvent(event);
}

void PickerBox::showPopup()
{
    if (typing_ && !endTyping())
        return;
    QComboBox::showPopup();
}

void PickerBox::focusInEvent(QFocusEvent* event)
{
    // A new visit types anew.
    typed_.clear();
    QComboBox::focusInEvent(event);
}

void PickerBox::focusOutEvent(QFocusEvent* event)
{
    // Leaving the list takes what was typed; leaving the window (another window in front, this
    // one closed) drops it.
    if (typing_ && (event->reason() == Qt::ActiveWindowFocusReason || !isVisible()))
        dropTyping();
    else if (typing_ && event->reason() != Qt::PopupFocusReason)
        endTyping();
    QComboBox::focusOutEvent(event);
}

void PickerBox::hideEvent(QHideEvent* event)
{
    dropTyping();
    QComboBox::hideEvent(event);
}

void PickerBox::dropTyping()
{
    if (!typing_)
        return;
    typing_ = false;
    typed_.clear();
    show(before_);
}

void PickerBox::wheelEvent(QWheelEvent* event)
{
    if (typing_ && !endTyping())
        return;
    QComboBox::wheelEvent(event);
}

}  // namespace platform
