// The cost panel and the reconciliation group of the batch window (keys, Enter in "Betrag",
// tints, the locked booking fields) and the window "Kostenbuchungen".

#include "CostBook.h"
#include "support/BatchBookkeeping.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/EnterKeyFilter.h"
#include "journal/TBookingStapel.h"
#include "journal/costs/TKostenBookings.h"
#include "journal/ui/BookingStapelWindow.h"
#include "journal/ui/CostBookingsWindow.h"
#include "journal/ui/CostPanel.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using journal::CostTint;
using journal::SaveResult;
using testsupport::m;

// Tests the real widgets, so each test builds its own batch window with open().
class CostWindows : public testsupport::CostBookOn<testsupport::BatchBookkeeping>, public testing::Test {
protected:
    CostWindows()
        : filter(session().Form1())
    {
        // The stapel's own window is closed first, so the one from open() is the only window on
        // it.
        stapel().closeWindow();
        // Installed on the whole application, so key events from every field pass through the
        // filter, including Enter in "Betrag".
        qApp->installEventFilter(&filter);
    }
    // Runs before the members are destroyed, so the filter is removed from the application while
    // it still exists.
    ~CostWindows() override { qApp->removeEventFilter(&filter); }

    void open()
    {
        window = std::make_unique<journal::BookingStapelWindow>(stapel(), session().Form1().Layouts(),
                                                                session().Form1().cxLocalizer1);
        window->show();
        window->activateWindow();
        // A failed wait ends only open(); the calling test keeps running with a window that is not
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename Widget>
    Widget* field(const char* name)
    {
        // Looks the widget up by object name; a missing one fails the test but is still returned
        // as a null pointer.
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QColor amountTint()
    {
        auto* positions = field<platform::grid::GridView>("cxGridDBTableView1");
        const QAbstractItemModel* model = positions->treeView().model();
        const int column = positions->columnIndex(QStringLiteral("BETRAG"));
        // The background colour of row 0 of the BETRAG column is how the grid shows the cost tint.
        return model->index(0, column).data(Qt::BackgroundRole).value<QColor>();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        // Lets pending events run, so the focus change caused by the key is visible.
        QTest::qWait(0);
    }

    app::EnterKeyFilter filter;
    std::unique_ptr<journal::BookingStapelWindow> window;
};

TEST_F(CostWindows, F9ReachesTheCostCentreAndF6TheReconciliationAccount)
{
    // The cost centre takes input while a cost booking is shown.
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    open();
    // F9 moves focus to the cost-centre box and F6 to the reconciliation account.
    key(Qt::Key_F9);
    EXPECT_EQ(QApplication::focusWidget(), field<QComboBox>("cbKostenstelle"));
    key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), field<QComboBox>("cbAbstimmkonto"));
    // With a key-distributed booking shown, "Keine Verteilung" is hidden and the reset button is
    // visible.
    EXPECT_FALSE(field<QPushButton>("bNoVerteilung")->isVisible());
    EXPECT_TRUE(field<QPushButton>("bReset")->isVisible());
}

TEST_F(CostWindows, AHandCaptureLocksTheBookingUntilEnterInBetragCompletesIt)
{
    carryCosts(4000, 1, 0);
    open();
    EXPECT_FALSE(field<QComboBox>("cbKostenstelle")->isEnabled()) << "no cost booking shown";
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    // Clicking cxButton2 on this flagged booking starts the hand capture.
    field<QPushButton>("cxButton2")->click();
    QTest::qWait(0);
    EXPECT_TRUE(stapel().Costs().capturing());
    // The capture disables the booking fields, the date and the pending grid, and focuses the net
    // field, which holds 100.00.
    for (const char* name : {"cbSoll", "cbHaben", "eBasisBetrag", "cbMwSt"})
        EXPECT_FALSE(field<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(field<QLineEdit>("cxDateEdit1")->isEnabled());
    EXPECT_FALSE(window->pendingGrid().isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>("ceNettoKostenBetrag"));
    EXPECT_EQ(field<QLineEdit>("ceNettoKostenBetrag")->text(), QStringLiteral("100.00"));

    auto* centre = field<QComboBox>("cbKostenstelle");
    centre->setCurrentIndex(centre->findText(QStringLiteral("10 Werkstatt")));
    auto* betrag = field<QLineEdit>("ceBetrag");
    betrag->setFocus();
    QTest::keyClicks(betrag, QStringLiteral("60"));
    // Enter in "Betrag" adds the line, 60 of 100, which is shown in the Incomplete colour.
    QTest::keyClick(betrag, Qt::Key_Return);
    EXPECT_EQ(stapel().Costs().Positions.size(), 1u);
    EXPECT_EQ(amountTint(), journal::CostPanel::tintColour(CostTint::Incomplete));
    EXPECT_EQ(amountTint(), QColor(QStringLiteral("#FDFEE2")));

    centre->setCurrentIndex(centre->findText(QStringLiteral("20 Verkauf")));
    betrag->setFocus();
    // Enter with "Betrag" left empty on centre 20 completes the capture, which stores the row and
    // releases the fields and grid.
    QTest::keyClick(betrag, Qt::Key_Return);
    // On failure, the last message the prompts recorded shows why the row was not stored.
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    QTest::qWait(0);
    EXPECT_EQ(amountTint(), QColor(QStringLiteral("#D5FDC4")));
    EXPECT_TRUE(field<QComboBox>("cbSoll")->isEnabled());
    EXPECT_TRUE(field<QLineEdit>("cxDateEdit1")->isEnabled());
    EXPECT_TRUE(window->pendingGrid().isEnabled());
    EXPECT_EQ(journal::CostPanel::tintColour(CostTint::None), QColor(QStringLiteral("#C9D5FC")));
}

TEST_F(CostWindows, TheListWindowShowsPostedCostBookingsWithTheirLines)
{
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    // Setting Stapel to 0 makes the booking appear in the list window.
    execute(QStringLiteral("update KostenBuchung set Stapel = 0"));
    journal::TKostenBookings& list = session().KostenBookings();
    list.FormShow();
    journal::CostBookingsWindow listWindow(list, session().Form1().cxLocalizer1);
    listWindow.refresh();
    listWindow.show();
    EXPECT_EQ(listWindow.windowTitle(), QStringLiteral("Kostenbuchungen"));
    auto* grid = listWindow.findChild<platform::grid::MasterDetailGrid*>(QStringLiteral("cxGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->master().displayedRowCount(), 1);
    // One header with its two key lines.
    EXPECT_EQ(grid->detail().displayedRowCount(), 2);
    // The delete question is answered yes in advance; the header then disappears from the list.
    prompts().expectQuestion(true, journal::kKostenbuchungLoeschenText);
    listWindow.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_EQ(grid->master().displayedRowCount(), 0);
}

}  // namespace
