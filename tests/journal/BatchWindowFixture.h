#pragma once

// The batch window shown and active over the test bookkeeping, for tests that type into it.

#include "support/BatchBookkeeping.h"

#include "app/TForm1.h"
#include "app/ui/EnterKeyFilter.h"
#include "journal/TBookingStapel.h"
#include "journal/ui/BookingStapelWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class BatchWindow : public testsupport::BatchBookkeeping, public testing::Test {
protected:
    BatchWindow()
        : filter(session().Form1())
    {
        stapel().closeWindow();
        qApp->installEventFilter(&filter);
    }
    ~BatchWindow() override { qApp->removeEventFilter(&filter); }

    // The window, shown and active.
    journal::BookingStapelWindow& open()
    {
        window = std::make_unique<journal::BookingStapelWindow>(stapel(), session().Form1().Layouts(),
                                                                session().Form1().cxLocalizer1);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    template <typename Widget>
    Widget* field(const char* name)
    {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    void choose(const char* picker, int kontoNr)
    {
        auto* combo = field<QComboBox>(picker);
        combo->setCurrentIndex(combo->findText(label(kontoNr)));
    }
    // Types `text` into the field as a user does (what it held is replaced) and leaves it with Tab.
    void type(const char* name, const QString& text)
    {
        QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(widget) << name;
        widget->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
            combo->lineEdit()->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        QTest::keyClicks(widget, text);
        QTest::keyClick(widget, Qt::Key_Tab);
    }
    // Date, accounts by their numbers and amount, typed.
    void typeBooking(int soll, int haben, const char* amount)
    {
        type("cxDateEdit1", QStringLiteral("10.03.2025"));
        type("cbSoll", QString::number(soll));
        type("cbHaben", QString::number(haben));
        type("eBasisBetrag", QString::fromLatin1(amount));
    }
    void click(const char* button) { field<QPushButton>(button)->click(); }
    // The field with the keyboard once the window has put it back after a handler.
    QWidget* focused()
    {
        QTest::qWait(0);
        return QApplication::focusWidget();
    }
    QString shown(const char* name) { return field<QLineEdit>(name)->text(); }

    app::EnterKeyFilter filter;
    std::unique_ptr<journal::BookingStapelWindow> window;
};

}  // namespace testsupport
