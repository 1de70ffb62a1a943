#pragma once

// The batch window shown and active over the test bookkeeping, for tests that type into it.

#include "support/BatchBookkeeping.h"

#include "app/TForm1.h"
#include "app/ui/EnterKeyFilter.h"
#include "journal/TBookingStapel.h"
#include "journal/ui/BookingStapelWindow.h"

#include <QApplication>
#include <QComboBox>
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

    app::EnterKeyFilter filter;
    std::unique_ptr<journal::BookingStapelWindow> window;
};

}  // namespace testsupport
