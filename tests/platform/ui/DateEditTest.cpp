// The program's one date field: what is typed stays as typed (dots too), a short date is shown in
// full once the field is left, and the calendar opens at the field's date or today.

#include "platform/ui/DateEdit.h"
#include "platform/ui/FormBinder.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::DateEdit;

class DateEditTest : public ::testing::Test {
protected:
    DateEditTest()
    {
        field = new DateEdit(&window);
        other = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    void leave() { QTest::keyClick(field, Qt::Key_Tab); }

    QWidget window;
    DateEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DateEditTest, TakesTypedDates)
{
    struct Case {
        const char* typed;
        QDate date;
        const char* shownAfterLeaving;
    };
    const Case cases[] = {
        {"25.02.2026", QDate(2026, 2, 25), "25.02.2026"},
        {"1.3.2026", QDate(2026, 3, 1), "01.03.2026"},
        {"1.3.26", QDate(2026, 3, 1), "01.03.2026"},
        {"31.02.2026", QDate(), "31.02.2026"},  // no date: kept for the user to mend
        {"25022026", QDate(), "25"},            // the field takes only the shape of a date
        {"2a5.x02", QDate(), "25.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setFocus();
        field->clear();
        QSignalSpy edited(field, &DateEdit::dateEdited);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->date(), c.date);
        ASSERT_FALSE(edited.isEmpty());
        EXPECT_EQ(edited.last().at(0).toDate(), c.date);
        leave();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shownAfterLeaving));
    }
}

// Laid out at its smallest, the field keeps all of a date in sight with the cursor at its end (as
// after typing it, or after the window selected it), in the usual font and in larger ones.
TEST_F(DateEditTest, ShowsAWholeDateAtItsSmallestWidth)
{
    for (const int pointSize : {9, 12, 16}) {
        SCOPED_TRACE(pointSize);
        QFont font = field->font();
        font.setPointSize(pointSize);
        field->setFont(font);
        field->setText(QStringLiteral("01.01.2026"));
        field->resize(field->minimumSizeHint());
        field->setCursorPosition(0);
        field->repaint();  // the field scrolls its text when it paints
        const int textStart = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field->selectAll();
        field->repaint();
        EXPECT_EQ(field->cursorPositionAt(QPoint(textStart + 1, field->height() / 2)), 0);
    }
}

TEST_F(DateEditTest, CalendarOpensAtTheFieldsDateOrToday)
{
    QTest::keyClick(field, Qt::Key_F4);
    ASSERT_TRUE(field->calendar());
    EXPECT_EQ(field->calendar()->selectedDate(), QDate::currentDate());
    field->calendar()->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_FALSE(field->calendar());

    field->setDate(QDate(2026, 2, 25));
    EXPECT_EQ(field->text(), "25.02.2026");
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = field->calendar();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 25));
    EXPECT_EQ(calendar->yearShown(), 2026);
    EXPECT_EQ(calendar->monthShown(), 2);

    // A day chosen there is the field's date, and the field has the focus again.
    QSignalSpy edited(field, &DateEdit::dateEdited);
    QSignalSpy finished(field, &QLineEdit::editingFinished);
    calendar->setSelectedDate(QDate(2026, 2, 27));
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(field->calendar());
    EXPECT_EQ(field->text(), "27.02.2026");
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.at(0).at(0).toDate(), QDate(2026, 2, 27));
    EXPECT_EQ(window.focusWidget(), field);
    QApplication::setActiveWindow(&window);  // the offscreen platform gives no activation back after a popup
    leave();
    EXPECT_EQ(finished.size(), 1);  // leaving the field finishes the edit once
}

// Bound to a window's member: typing sets the member, the window's value is shown, and a text on
// its way to a date is not wiped while the member holds none.
TEST(DateEditBinding, BindsADateAndADateText)
{
    QWidget window;
    platform::FormBinder binder(&window);
    QDate date;
    QString text;
    DateEdit* dateField = binder.dateEdit(date);
    DateEdit* textField = binder.dateEdit(text);
    window.show();

    QTest::keyClicks(dateField, QStringLiteral("3.4."));
    binder.refresh();
    EXPECT_EQ(dateField->text(), "3.4.");
    QTest::keyClicks(dateField, QStringLiteral("26"));
    EXPECT_EQ(date, QDate(2026, 4, 3));
    date = QDate(2026, 12, 31);
    binder.refresh();
    EXPECT_EQ(dateField->text(), "31.12.2026");

    textField->setFocus();
    QTest::keyClicks(textField, QStringLiteral("1.1.26"));
    EXPECT_EQ(text, "1.1.26");
    emit textField->editingFinished();
    EXPECT_EQ(text, "01.01.2026");
    text = QStringLiteral("31.12.2026");
    binder.refresh();
    EXPECT_EQ(textField->text(), "31.12.2026");
}

}  // namespace
