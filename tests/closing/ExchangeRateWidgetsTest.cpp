/*
 * Exercises the Qt widgets over the exchange rate pages. KursTablePageWidget shows the rate table
 * as an editable grid with a navigator bar, and KursBuchungenPageWidget shows the revaluation
 * bookings in two read-only grids. Edits reach the page through the grid's cellEdited signal and
 * are stored only when the navigator's Post button is clicked; a refused row stays in edit until
 * Cancel. The typed-row test shows the widget and waits until it is the active window, so focus
 * and cell editors behave as in a running window.
 */
#include "RevaluationFixture.h"

#include "closing/ui/ExchangeRateBookingsWidget.h"
#include "closing/ui/ExchangeRateTableWidget.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using platform::grid::CellFormat;
using platform::grid::NavigatorButton;

namespace {

class ExchangeRateWidgetsTest : public ::testing::Test {
protected:
    closingtest::RevaluationBook book;
    platform::grid::GridTexts texts;
};

TEST_F(ExchangeRateWidgetsTest, TheRatePageEditsInPlace)
{
    closing::KursTablePage& page = book.rates().KursTable();
    ASSERT_TRUE(page.readCourse());
    // The widget is built on a page that has already read the table, so the grid starts with the
    // stored row.
    closing::KursTablePageWidget widget(page, book.prompts(), texts);
    platform::grid::GridView& grid = widget.grid();
    EXPECT_EQ(grid.visibleColumnKeys(), (QStringList{QStringLiteral("AUSGANGSWAEHRUNG"), QStringLiteral("ZIELWAEHRUNG"),
                                                     QStringLiteral("TEXT"), QStringLiteral("AKTUELLERWECHSELKURS")}));
    const platform::grid::GridColumn* kurs = grid.column(QStringLiteral("AKTUELLERWECHSELKURS"));
    ASSERT_TRUE(kurs);
    EXPECT_EQ(kurs->caption, QStringLiteral("Akt Kurs"));
    // The rate column uses the rate format with 8 decimals, enough for 0.91234567.
    EXPECT_EQ(kurs->format, CellFormat::Rate);
    EXPECT_EQ(kurs->decimals, 8);
    for (const platform::grid::GridColumn& column : grid.columns())
        EXPECT_TRUE(column.editable) << column.key.toStdString();
    // Refresh and filter are not offered.
    EXPECT_EQ(widget.navigator().button(NavigatorButton::Refresh), nullptr);
    EXPECT_NE(widget.navigator().button(NavigatorButton::Delete), nullptr);

    // Enter moves to the next cell.
    QTreeView& view = grid.treeView();
    ASSERT_TRUE(grid.setFocusedRow(0));
    // Puts the current cell in the first column of the focused row before sending keys.
    view.setCurrentIndex(view.currentIndex().sibling(view.currentIndex().row(), 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_EQ(view.currentIndex().column(), 1);
    // Tab too; the last cell of the last row stays.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&view, &tab);
    EXPECT_EQ(view.currentIndex().column(), 2);
    QApplication::sendEvent(&view, &tab);
    QApplication::sendEvent(&view, &tab);
    // The first of the two Tabs reaches column 3; the second stays there because it is the last
    // cell of the last row, and the focused row stays 0.
    EXPECT_EQ(view.currentIndex().column(), 3);
    EXPECT_EQ(grid.focusedRow(), 0);

    // A new row starts in its first cell; its values are stored when it is posted.
    widget.navigator().button(NavigatorButton::Insert)->click();
    EXPECT_EQ(grid.focusedRow(), 1);
    EXPECT_EQ(view.currentIndex().column(), 0);
    // Values arrive through the signal without an open editor; the lowercase code is stored as
    // "USD" once posted.
    emit grid.cellEdited(1, QStringLiteral("AUSGANGSWAEHRUNG"), QStringLiteral("usd"));
    emit grid.cellEdited(1, QStringLiteral("ZIELWAEHRUNG"), QStringLiteral("CHF"));
    emit grid.cellEdited(1, QStringLiteral("AKTUELLERWECHSELKURS"), 0.91234567);
    widget.navigator().button(NavigatorButton::Post)->click();
    EXPECT_TRUE(book.prompts().messages().isEmpty()) << book.prompts().lastMessage().toStdString();
    ASSERT_EQ(page.Course.size(), 2u);
    EXPECT_EQ(page.Course[1].AusgangsWaehrung, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(page.Course[1].AktuellerWechselKurs, 0.91234567);
    EXPECT_EQ(grid.data().rowCount(), 2);

    // A refused row stays in edit until it is dropped.
    emit grid.cellEdited(1, QStringLiteral("AKTUELLERWECHSELKURS"), 0.0);
    widget.navigator().button(NavigatorButton::Post)->click();
    EXPECT_EQ(book.prompts().lastMessage(), closing::kZweiWaehrungenText);
    widget.navigator().button(NavigatorButton::Cancel)->click();
    EXPECT_DOUBLE_EQ(std::get<double>(grid.value(1, QStringLiteral("AKTUELLERWECHSELKURS"))), 0.91234567);
}

// A new row typed cell by cell: Tab takes what was typed and opens the next cell, Enter in the last
// cell posts the row with what was typed there.
TEST_F(ExchangeRateWidgetsTest, ANewRowTakesWhatIsTypedCellByCellWithTab)
{
    closing::KursTablePage& page = book.rates().KursTable();
    ASSERT_TRUE(page.readCourse());
    closing::KursTablePageWidget widget(page, book.prompts(), texts);
    widget.resize(900, 400);
    widget.show();
    widget.activateWindow();
    // Without an active window, focusWidget would not return the cell editor used below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QTreeView& view = widget.grid().treeView();

    widget.navigator().button(NavigatorButton::Insert)->click();
    const QStringList typed{QStringLiteral("usd"), QStringLiteral("chf"), QStringLiteral("US-Dollar"),
                            QStringLiteral("0.91")};
    for (int column = 0; column < typed.size(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(view.currentIndex().column(), column);
        // Each cell must have its own editor holding focus, not the tree view.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != &view) << "no cell editor open";
        QTest::keyClicks(editor, typed[column]);
        // Tab after each of the first three values, Return after the rate, which should post the
        // row.
        QTest::keyClick(editor, column + 1 < typed.size() ? Qt::Key_Tab : Qt::Key_Return);
        // What a running window does before the next key: Enter commits by a posted call.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
    }
    // Enter in the last cell posted the row once its value had arrived.
    EXPECT_TRUE(book.prompts().messages().isEmpty()) << book.prompts().lastMessage().toStdString();
    // Reads the table again so the checks see what was stored, not only the grid.
    ASSERT_TRUE(page.readCourse());
    ASSERT_EQ(page.Course.size(), 2u);
    EXPECT_EQ(page.Course[1].AusgangsWaehrung, QStringLiteral("USD"));
    EXPECT_EQ(page.Course[1].ZielWaehrung, QStringLiteral("CHF"));
    EXPECT_EQ(page.Course[1].Text, QStringLiteral("US-Dollar"));
    EXPECT_DOUBLE_EQ(page.Course[1].AktuellerWechselKurs, 0.91);
}

TEST_F(ExchangeRateWidgetsTest, TheBookingsPageGroupsByCurrencyAndRateReadOnly)
{
    // At rate 1.10 with an extra foreign booking of 10.00 on 1025, the revaluation run gives three
    // bookings and two differences.
    book.setExchangeRate(1.10);
    book.bookForeign(1025, 1020, "10.00");
    book.rates().Wechselkursdifferenzenerstellen1Click();
    closing::KursBuchungenPageWidget widget(book.rates().KursBuchungen(), book.prompts(), texts);
    platform::grid::GridView& bookings = widget.kursBuchungen();
    // Bookings are grouped by currency first, then by rate.
    EXPECT_EQ(bookings.grouping(), (QStringList{QStringLiteral("FremdWaehrung"), QStringLiteral("Kurs")}));
    EXPECT_EQ(bookings.data().rowCount(), 3);
    EXPECT_EQ(widget.kursDiffBuchungen().data().rowCount(), 2);
    EXPECT_EQ(bookings.column(QStringLiteral("Betrag"))->caption, QStringLiteral("Betrag FW"));
    // The Text2 column is present but hidden; no column in either grid may be edited.
    EXPECT_FALSE(bookings.column(QStringLiteral("Text2"))->visible);
    for (platform::grid::GridView* grid : {&bookings, &widget.kursDiffBuchungen()})
        for (const platform::grid::GridColumn& column : grid->columns())
            EXPECT_FALSE(column.editable) << column.key.toStdString();
}

}  // namespace
