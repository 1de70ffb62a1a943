#pragma once

// Keys sent as a person types them, for tests of what a widget makes of a typed text.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Where the keyboard is: the list of an open drop-down, else the widget with the focus.
inline QWidget* keyboardWidget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// Types `keys` where the keyboard is, key by key: a capital with Shift pressed before it and
// released after it, "\b" as Backspace, and in brackets a key pressed and released on its own:
// "[AltGr]" (ISO_Level3_Shift), "[ModeSwitch]", "[Ctrl]", "[Meta]", "[CapsLock]" (then letters
// come as capitals without Shift until it is pressed again); "[Pause]" waits longer than the
// keyboard's interval between two keys.
//
//     typeAsAPerson("CHF");        // Shift, C, Shift up, Shift, H, Shift up, Shift, F, Shift up
//     typeAsAPerson("101\b20");    // 1, 0, 1, Backspace, 2, 0
inline void typeAsAPerson(const QString& keys)
{
    const auto pressAlong = [](Qt::Key key, Qt::KeyboardModifiers modifier) {
        // Sent as the platforms do: with the modifier's own flag and without it.
        QTest::sendKeyEvent(QTest::Press, keyboardWidget(), key, QString(), modifier);
        QTest::sendKeyEvent(QTest::Release, keyboardWidget(), key, QString(), modifier);
    };
    bool capsLock = false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar key = keys.at(i);
        if (key == QLatin1Char('[')) {
            const qsizetype end = keys.indexOf(QLatin1Char(']'), i);
            const QString name = keys.mid(i + 1, end - i - 1);
            i = end;
            if (name == QLatin1String("AltGr"))
                pressAlong(Qt::Key_AltGr, Qt::NoModifier);
            else if (name == QLatin1String("ModeSwitch"))
                pressAlong(Qt::Key_Mode_switch, Qt::GroupSwitchModifier);
            else if (name == QLatin1String("Ctrl"))
                pressAlong(Qt::Key_Control, Qt::ControlModifier);
            else if (name == QLatin1String("Meta"))
                pressAlong(Qt::Key_Meta, Qt::MetaModifier);
            else if (name == QLatin1String("CapsLock")) {
                pressAlong(Qt::Key_CapsLock, Qt::NoModifier);
                capsLock = !capsLock;
            } else if (name == QLatin1String("Pause"))
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
            else
                qFatal("typeAsAPerson: no key [%s]", qPrintable(name));
        } else if (key == QLatin1Char('\b')) {
            QTest::keyClick(keyboardWidget(), Qt::Key_Backspace);
        } else if (key.isLetter() && capsLock) {
            QTest::keyClick(keyboardWidget(), key.toUpper().toLatin1());
        } else if (key.isUpper()) {
            QTest::keyClick(keyboardWidget(), key.toLatin1(), Qt::ShiftModifier);
        } else {
            QTest::keyClick(keyboardWidget(), key.toLatin1());
        }
    }
}

}  // namespace testsupport
