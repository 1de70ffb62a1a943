#include "platform/ui/PickerBox.h"

#include "platform/ui/TypedChoice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolTip>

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

// Backspace, also with Shift still held after a capital.
bool takesBack(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Backspace && !(key.modifiers() & kCommandModifiers);
}

// A key pressed along with the characters (Shift for a capital, AltGr, Caps Lock): it types
// nothing by itself. A shortcut's key with Ctrl comes as a key of its own.
bool keyAlong(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Mode_switch:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// A key of the typing: it chooses on, takes a key back or is pressed along.
bool typesOn(const QKeyEvent& key)
{
    return typedCharacter(key) || takesBack(key) || keyAlong(key);
}

// A key that a window's shortcut may take before the list sees it.
bool shortcutKey(const QKeyEvent& key)
{
    return !keyAlong(key)
           && ((key.modifiers() & kCommandModifiers) || (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35));
}

}  // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent)
{
    // The open list has the keyboard: its keys type into the same text.
    view()->installEventFilter(this);
}

void PickerBox::refuseLeftOut(LeftOutReason reason, std::function<void(const QString&)> tell)
{
    leftOutReason_ = std::move(reason);
    tellThrough(std::move(tell));
}

void PickerBox::tellThrough(std::function<void(const QString&)> tell)
{
    tell_ = std::move(tell);
}

void PickerBox::nameUnknown(std::function<QString(const QString&)> text)
{
    unknown_ = std::move(text);
}

void PickerBox::say(const QString& text)
{
    if (tell_) {
        tell_(text);
        return;
    }
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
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

bool PickerBox::listOpen() const
{
    return view()->isVisible();
}

// The open list marks the item, which Enter then takes; a closed one shows it as its choice.
void PickerBox::show(int index)
{
    if (listOpen()) {
        const QModelIndex item = model()->index(index, modelColumn(), rootModelIndex());
        view()->setCurrentIndex(item);
        if (item.isValid())
            view()->scrollTo(item);
        return;
    }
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
    // After a pause a text starts anew, but not after a key taken back: the text goes on from there.
    if (!takenBack_ && (!lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval()))
        typed_.clear();
    takenBack_ = false;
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
    takenBack_ = true;
    const int choice = typedChoice(texts(), keys(), typed_);
    show(choice >= 0 ? choice : before_);
}

// Shift, AltGr or Caps Lock along with the characters, Backspace taking one back: all of them part
// of the text typed, none ends it.
bool PickerBox::typeOn(const QKeyEvent& key)
{
    if (isEditable() || !typesOn(key))
        return false;
    if (typedCharacter(key))
        type(key.text());
    else if (typing_ && takesBack(key))
        untype();
    else if (typing_)
        lastKey_.start();   // a key pressed along counts as no pause
    else
        return false;
    return true;
}

bool PickerBox::endTyping()
{
    if (!typing_)
        return true;
    typing_ = false;
    return take(std::exchange(typed_, QString()));
}

bool PickerBox::take(const QString& typed)
{
    const TypedMatch match = typedMatch(texts(), keys(), typed);
    if (!match.exact && leftOutReason_) {
        if (const QString reason = leftOutReason_(typed); !reason.isEmpty()) {
            show(before_);
            say(reason);
            return false;
        }
    }
    if (match.index < 0) {
        show(before_);
        // All of it taken back: nothing was typed.
        if (typed.isEmpty())
            return true;
        say(unknown_ ? unknown_(typed) : kNichtInListeText.arg(typed));
        return false;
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
    if (!isEditable() && typesOn(key))
        return true;
    if (key.key() == Qt::Key_Escape) {
        dropTyping();
        return true;
    }
    return endTyping();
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
    if (typeOn(*event))
        return;
    if (!isEditable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        return;
    if (event->key() == Qt::Key_Escape)
        dropTyping();
    // Enter, the arrows, F4: on from the typed choice.
    if (typing_ && !endTyping())
        return;
    QComboBox::keyPressEvent(event);
}

bool PickerBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()) {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (key && typeInOpenList(*static_cast<QKeyEvent*>(event)))
            return true;
        // Closed (Escape, a click outside or on an item): what was typed there is forgotten.
        if (event->type() == QEvent::Hide)
            forgetTyping();
    }
    return QComboBox::eventFilter(watched, event);
}

// Typed into the open list, the text marks its choice there. Enter (or another key that closes the
// list) takes it by the same rules as Tab with the list closed; the arrows go on from the item marked.
bool PickerBox::typeInOpenList(const QKeyEvent& key)
{
    if (key.type() == QEvent::KeyPress && typeOn(key))
        return true;
    if (!typing_)
        return false;
    const bool alt = key.modifiers() & Qt::AltModifier;
    const bool closes = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F4
                        || (alt && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down));
    if (closes) {
        const QString typed = typed_;
        hidePopup();
        take(typed);
        return true;
    }
    if (key.type() == QEvent::KeyPress)
        forgetTyping();
    return false;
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
    forgetTyping();
    show(before_);
}

void PickerBox::forgetTyping()
{
    typing_ = false;
    typed_.clear();
}

void PickerBox::wheelEvent(QWheelEvent* event)
{
    if (typing_ && !endTyping())
        return;
    QComboBox::wheelEvent(event);
}

}  // namespace platform
