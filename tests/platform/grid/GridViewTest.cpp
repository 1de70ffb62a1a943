/*
 * Drives the grid widget with real key presses, mouse clicks and paint events. The fixture shows a
 * GridView over the six ledger rows so that rows are laid out and have visual rectangles. Results
 * are read back through the view's model, selection model, header and footer, and through signals
 * caught by QSignalSpy or lambdas. Further tests cover destroying a shown grid, a master grid
 * driving its detail, and GridData loading a database statement and sorting its rows.
 */
#include "GridTestData.h"

#include "platform/db/Statement.h"
#include "platform/grid/FooterBar.h"
#include "platform/grid/GridHeaderMenu.h"
#include "platform/grid/GridTreeView.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace platform::grid;
using namespace gridtest;

namespace {

class GridViewTest : public ::testing::Test {
protected:
    GridViewTest()
    {
        view.setColumns(ledgerColumns());
        view.setData(ledgerRows());
        view.resize(900, 400);
        // The view must be shown so that visualRect, indexAt, clicks and paints act on laid-out
        // rows.
        view.show();
    }

    QStringList menuCaptions(QMenu& menu) const
    {
        // Separators are skipped, so the list holds only captioned entries in menu order.
        QStringList captions;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                captions << action->text();
        return captions;
    }

    static QAction* entry(QMenu& menu, const QString& caption)
    {
        // Gives the first action whose text equals the caption, or nullptr when none does.
        for (QAction* action : menu.actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view.treeView(), key, modifiers);
    }

    int focusedColumn() const { return view.treeView().currentIndex().column(); }

    // Ledger rows enough to scroll: numbered from 1, each of 10.00 with the text "Zeile".
    static std::shared_ptr<GridData> manyRows(int count)
    {
        auto data = std::make_shared<GridData>(QStringList{"BUCHUNG_NR", "KONTO_NR", "BELEGDATUM", "TEXT1", "BASISBETRAG", "KURS"});
        for (int row = 0; row < count; ++row)
            data->appendRow({std::int64_t{row + 1}, std::int64_t{1020}, QDate(2026, 3, 5), QString("Zeile"), money("10.00"), 1.0});
        return data;
    }

    GridView view;
};

TEST_F(GridViewTest, HeaderMenuSpeaksGermanAndOffersTheFooterSwitch)
{
    auto menu = view.headerMenu(view.columnIndex("BasisBetrag"));
    EXPECT_EQ(menuCaptions(*menu),
              (QStringList{"Aufsteigend sortieren", "Absteigend sortieren", "Sortierung entfernen", "Fusszeile",
                           "Spalte entfernen", "Spaltenauswahl", "Optimale Breite", "Optimale Breite (alle Spalten)"}));

    QAction* footer = entry(*menu, "Fusszeile");
    ASSERT_TRUE(footer && footer->isEnabled());
    // BasisBetrag has its footer sum on, yet the footer stays hidden until the menu entry turns it
    // on.
    EXPECT_FALSE(view.isFooterVisible());
    footer->trigger();
    EXPECT_TRUE(view.isFooterVisible());
}

// The journal disables "Fusszeile" in its header menu; the other grids keep it. The caption comes
// from the localisation, so a file that renames the entry leaves nothing to disable.
struct FooterRuleCase {
    const char* name;
    bool journalRule;
    const char* localisedFooter;  // nullptr: built-in texts
    bool footerEntryEnabled;
};

class FooterRule : public GridViewTest, public ::testing::WithParamInterface<FooterRuleCase> {};

TEST_P(FooterRule, DisablesTheFooterEntryOnlyInTheJournal)
{
    const FooterRuleCase& c = GetParam();
    GridTexts texts;
    if (c.localisedFooter)
        texts.setText(GridText::Footer, QString::fromUtf8(c.localisedFooter));
    view.setTexts(texts);
    // The handler acts on the menu that headerMenu returns, so it must be connected before the
    // call; it looks for the fixed caption "Fusszeile".
    if (c.journalRule)
        QObject::connect(&view, &GridView::headerMenuAboutToShow, &view,
                         [](QMenu* menu) { disableFirstEntryCaptioned(*menu, QStringLiteral("Fusszeile")); });

    auto menu = view.headerMenu(0);
    // The entry is found by the caption in use, so the renamed case still finds it, left enabled.
    QAction* footer = entry(*menu, texts.text(GridText::Footer));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->isEnabled(), c.footerEntryEnabled);
    // Only that entry is touched.
    EXPECT_TRUE(entry(*menu, "Spaltenauswahl")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, FooterRule,
                         ::testing::Values(FooterRuleCase{"Journal", true, nullptr, false},
                                           FooterRuleCase{"OtherGrid", false, nullptr, true},
                                           FooterRuleCase{"JournalWithRenamedEntry", true, "Fußzeile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridViewTest, ColumnChooserOffersOnlyOfferedColumnsAndHidingRespectsIt)
{
    view.setColumnVisible("Kurs", false);
    // A column that is not offered leaves the chooser but stays visible; hidden Kurs stays in the
    // chooser so it can be brought back.
    view.setColumnOffered("Buchung_Nr", false);
    EXPECT_EQ(view.chooserColumnKeys(), (QStringList{"Konto_Nr", "BelegDatum", "Text1", "BasisBetrag", "Kurs"}));
    EXPECT_EQ(view.visibleColumnKeys(), (QStringList{"Buchung_Nr", "Konto_Nr", "BelegDatum", "Text1", "BasisBetrag"}));

    // A column that cannot be chosen again cannot be removed either.
    EXPECT_FALSE(entry(*view.headerMenu(view.columnIndex("Buchung_Nr")), "Spalte entfernen")->isEnabled());
    entry(*view.headerMenu(view.columnIndex("Text1")), "Spalte entfernen")->trigger();
    EXPECT_FALSE(view.visibleColumnKeys().contains("Text1"));
    // A hidden column no longer takes part in the find panel.
    view.setFindText("Miete");
    EXPECT_EQ(view.displayedRowCount(), 0);
}

TEST_F(GridViewTest, KeysMoveLikeInASpreadsheet)
{
    // Hiding Kurs makes BasisBetrag the last shown column, which End must reach.
    view.setColumnVisible("Kurs", false);
    view.treeView().setFocus();
    // Rows are data row numbers here; with no filter or sort they equal shown positions.
    ASSERT_TRUE(view.setFocusedRow(2));
    view.treeView().setCurrentIndex(view.treeView().currentIndex().siblingAtColumn(view.columnIndex("BelegDatum")));

    press(Qt::Key_Right);
    EXPECT_EQ(focusedColumn(), view.columnIndex("Text1"));
    press(Qt::Key_End);
    EXPECT_EQ(focusedColumn(), view.columnIndex("BasisBetrag"));  // the last shown column
    press(Qt::Key_Home);
    EXPECT_EQ(focusedColumn(), view.columnIndex("Buchung_Nr"));
    EXPECT_EQ(view.focusedRow(), 2);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.focusedRow(), 5);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.focusedRow(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(view.focusedRow(), 1);

    // Tab goes cell by cell, and from the last cell on to the next row's first.
    view.treeView().setTabKeyNavigation(true);
    press(Qt::Key_Home);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedColumn(), view.columnIndex("Konto_Nr"));
    // From the last column, Tab wraps to the first column of the next row, from row 1 to row 2.
    press(Qt::Key_End);
    press(Qt::Key_Tab);
    EXPECT_EQ(view.focusedRow(), 2);
    EXPECT_EQ(focusedColumn(), view.columnIndex("Buchung_Nr"));

    view.setMultiSelect(true);
    view.selectRows({0, 2});
    // Ctrl+C copies the selected rows as shown, with cells split by tabs and rows by a newline, no
    // newline at the end, and no hidden Kurs.
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "1\t1020\t05.03.2026\tBank Miete\t1'234.50\n3\t1020\t01.04.2026\tbankspesen\t15.25");
}

// The window reads each change as the rows it selected and deselected, and the grid keeps the
// selection in as few ranges as the rows allow: Ctrl parts joined, the Shift range still open.
TEST_F(GridViewTest, MouseAndKeysSelectWithCtrlPartsAndShiftRanges)
{
    view.setMultiSelect(true);
    QTreeView& tree = view.treeView();
    std::vector<std::pair<std::vector<int>, std::vector<int>>> changes;
    QObject::connect(&view, &GridView::rowsSelectedChanged,
                     [&](const std::vector<int>& selected, const std::vector<int>& deselected) {
                         changes.emplace_back(selected, deselected);
                     });
    // Each click clears the record first, so changes holds only what that click caused; it hits
    // column 1 of the row.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        changes.clear();
        const QRect cell = tree.visualRect(tree.model()->index(row, 1));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    using Rows = std::vector<int>;
    using Change = std::pair<Rows, Rows>;

    click(0);
    for (const int row : {1, 2, 4})
        click(row, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{0, 1, 2, 4}));
    // Only the last Ctrl click remains in changes: row 4 added.
    EXPECT_EQ(changes, (std::vector<Change>{{{4}, {}}}));
    EXPECT_EQ(tree.selectionModel()->selection().size(), 2) << "0-2 joined, 4 alone";
    click(1, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{0, 2, 4}));
    EXPECT_EQ(changes, (std::vector<Change>{{{}, {1}}}));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(changes, (std::vector<Change>{{{1}, {}}}));

    // Shift extends from the row last clicked with Ctrl and keeps the parts before it.
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{0, 1, 2, 3, 4, 5}));
    // The range now runs from row 1 to row 3; row 4, selected before the Shift range, stays, so
    // only row 5 is reported deselected.
    click(3, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{0, 1, 2, 3, 4}));
    EXPECT_EQ(changes, (std::vector<Change>{{{}, {5}}}));

    // A plain click starts over; Shift with the arrows extends from it.
    click(5);
    EXPECT_EQ(view.selectedRows(), (Rows{5}));
    // Shift with the arrows extends from the plain click on row 5: two steps up give 3 to 5, one
    // step down shrinks it to 4 and 5.
    press(Qt::Key_Up, Qt::ShiftModifier);
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{3, 4, 5}));
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{4, 5}));

    // Ctrl down the whole list keeps one range.
    click(0);
    for (int row = 1; row < 6; ++row)
        click(row, Qt::ControlModifier);
    EXPECT_EQ(view.selectedRows(), (Rows{0, 1, 2, 3, 4, 5}));
    click(0, Qt::ControlModifier);
    // Removing row 0 from rows 0 to 5 leaves the single range 1 to 5.
    EXPECT_EQ(tree.selectionModel()->selection().size(), 1);
    EXPECT_EQ(view.selectedRows(), (Rows{1, 2, 3, 4, 5}));
}

// Collects the areas of the rows' viewport that are painted.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& viewport) { viewport.installEventFilter(this); }
    // Adds every paint region of the viewport and returns false, so the paint itself still
    // happens.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// A change to many rows (the proposals of a whole selection) repaints the rows in sight, also when
// most of the changed rows are out of sight, and the cells show the new values.
TEST_F(GridViewTest, AChangeToManyRowsRepaintsTheRowsInSight)
{
    const std::shared_ptr<GridData> data = manyRows(300);
    view.setData(data);
    QTreeView& tree = view.treeView();
    tree.scrollTo(tree.model()->index(100, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const int top = tree.indexAt(QPoint(0, 0)).row();
    const int bottom = tree.indexAt(QPoint(0, tree.viewport()->height() - 1)).row();
    // These bounds keep row 0 and most of the 300 changed rows out of sight.
    ASSERT_GT(top, 50);
    ASSERT_LT(bottom, 200);
    // Installed after the scroll's events are processed, so painted holds only what the change
    // repaints.
    PaintedArea area(*tree.viewport());

    std::vector<int> all(300);
    std::iota(all.begin(), all.end(), 0);
    // changeRows gets the rows concerned and a function that changes them; the test writes to
    // GridData directly inside that function.
    view.changeRows(all, [&] {
        for (int row = 0; row < 300; ++row)
            data->setValue(row, 3, QString("geändert"));
    });
    QApplication::processEvents();

    for (const int row : {top, (top + bottom) / 2, bottom}) {
        SCOPED_TRACE(row);
        const QModelIndex text = tree.model()->index(row, view.columnIndex("Text1"));
        EXPECT_TRUE(area.painted.contains(tree.visualRect(text)));
        EXPECT_EQ(text.data().toString(), QString("geändert"));
    }
    // Row 0, out of sight, also reads the new text from the model.
    EXPECT_EQ(tree.model()->index(0, view.columnIndex("Text1")).data().toString(), QString("geändert"));
}

// The focused row moves the list only when it leaves the rows in sight.
TEST_F(GridViewTest, TheFocusedRowScrollsTheListOnlyWhenOutOfSight)
{
    const std::shared_ptr<GridData> data = manyRows(300);
    view.setData(data);
    QTreeView& tree = view.treeView();
    QApplication::processEvents();
    const int lastInSight = tree.indexAt(QPoint(0, tree.viewport()->height() - 1)).row();
    ASSERT_GT(lastInSight, 3);
    // A row still in sight leaves the scroll bar at 0.
    view.setFocusedRow(lastInSight - 1);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 0);
    view.setFocusedRow(250);
    EXPECT_GT(tree.verticalScrollBar()->value(), 0);
    // A far row scrolls the list until its cell lies within the viewport.
    EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex())));
    press(Qt::Key_Down);
    EXPECT_EQ(tree.currentIndex().row(), 251);
    EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex())));
}

// A row chosen and one let go are repainted across every column in sight; a row out of sight
// repaints nothing.
TEST_F(GridViewTest, AChangedSelectionRepaintsItsRowsAcross)
{
    view.setMultiSelect(true);
    QTreeView& tree = view.treeView();
    QItemSelectionModel& selection = *tree.selectionModel();
    selection.select(tree.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    PaintedArea area(*tree.viewport());
    // Row 3 is toggled on and row 1 off, with only the watcher's paints counted.
    selection.select(tree.model()->index(3, 0), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    selection.select(tree.model()->index(1, 0), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    QApplication::processEvents();
    for (const int row : {1, 3})
        for (int column = 0; column < tree.model()->columnCount(); ++column) {
            // One number carries both: 301 is row 3, column 1.
            SCOPED_TRACE(row * 100 + column);
            // Cells are clipped to the viewport, and a column scrolled out gives an empty
            // rectangle that need not be painted.
            const QRect cell = tree.visualRect(tree.model()->index(row, column)) & tree.viewport()->rect();
            EXPECT_TRUE(cell.isEmpty() || area.painted.contains(cell));
        }
    // Row 4 did not change, so its cell must stay unpainted.
    EXPECT_FALSE(area.painted.contains(tree.visualRect(tree.model()->index(4, 1))));
    EXPECT_EQ(view.selectedRows(), (std::vector<int>{3}));
}

TEST_F(GridViewTest, HeaderClicksSortAndServerSideSortingOnlyAsksForTheOrder)
{
    QHeaderView& header = *view.treeView().header();
    QSignalSpy sortingChanged(&view, &GridView::sortingChanged);
    const auto click = [&](const QString& key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int column = view.columnIndex(key);
        const QPoint centre(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, modifiers, centre);
    };

    click("BelegDatum");
    // Shift adds Buchung_Nr as a second key, ascending; the second Shift click turns it
    // descending.
    click("Buchung_Nr", Qt::ShiftModifier);
    click("Buchung_Nr", Qt::ShiftModifier);
    EXPECT_EQ(view.sorting(), (SortKeys{{"BelegDatum", SortDirection::Ascending}, {"Buchung_Nr", SortDirection::Descending}}));
    // By date: 31.12.2025 (row 3), 15.01.2026 (row 4), the two 05.03.2026 rows by journal
    // descending (rows 5 and 0), then rows 1 and 2.
    EXPECT_EQ(view.displayedRows(), (std::vector<int>{3, 4, 5, 0, 1, 2}));
    // The caption gains the direction and the key's place in the sort order.
    EXPECT_EQ(view.treeView().model()->headerData(view.columnIndex("BelegDatum"), Qt::Horizontal).toString(),
              QString::fromUtf8("Belegdatum ▲1"));
    // One sortingChanged per click.
    EXPECT_EQ(sortingChanged.count(), 3);

    view.setServerSideSorting(true);
    // A Ctrl click drops Buchung_Nr from the keys; with server-side sorting only orderByText
    // follows the keys, and the rows keep their data order.
    click("Buchung_Nr", Qt::ControlModifier);
    click("BasisBetrag", Qt::ShiftModifier);
    EXPECT_EQ(view.orderByText(), "BelegDatum ASC, BasisBetrag ASC");
    EXPECT_EQ(view.displayedRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    view.clearSorting();
    EXPECT_EQ(view.orderByText(), "");
}

TEST_F(GridViewTest, FilterRowAppliesAtOnceAndKeepsTheFocusedRow)
{
    QSignalSpy filterChanged(&view, &GridView::filterChanged);
    ASSERT_TRUE(view.setFocusedRow(2));
    view.focusFilterRow("Text1");
    ASSERT_NE(view.focusWidget(), nullptr);
    // Each of the three keystrokes applies the filter at once, hence three filterChanged signals.
    QTest::keyClicks(view.focusWidget(), "ban");
    EXPECT_EQ(view.filterText("Text1"), "ban");
    EXPECT_EQ(view.displayedRows(), (std::vector<int>{0, 2}));
    // focusedRow is a data row number: row 2 now stands at shown position 1 and is still reported
    // as 2.
    EXPECT_EQ(view.focusedRow(), 2);
    EXPECT_EQ(filterChanged.count(), 3);

    view.clearFilter();
    EXPECT_EQ(view.displayedRowCount(), 6);
}

TEST_F(GridViewTest, GroupsOpenAndCloseByKeyAndStayOpenAcrossChanges)
{
    view.setGrouping({"Konto_Nr"});
    QAbstractItemModel& model = *view.treeView().model();
    // With grouping, the model's top level holds the four groups, not the ledger rows.
    ASSERT_EQ(model.rowCount(), 4);
    const QModelIndex bank = model.index(2, 0);
    EXPECT_EQ(bank.data().toString(), "Konto Nr: 1020  (Betrag: 1'249.76)");
    // A group row's first column spans the whole row to show its caption.
    EXPECT_TRUE(view.treeView().isFirstColumnSpanned(2, QModelIndex()));

    view.treeView().setFocus();
    view.treeView().setCurrentIndex(bank);
    press(Qt::Key_Right);
    EXPECT_TRUE(view.treeView().isExpanded(bank));
    // Only the 1020 group remains, now at top row 0, with 1234.5049 + 15.25 = 1249.7549 shown as
    // 1'249.75; it stays open although its index moved.
    view.setFilterText("Text1", "ban");
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex bankAfter = model.index(0, 0);
    EXPECT_EQ(bankAfter.data().toString(), "Konto Nr: 1020  (Betrag: 1'249.75)");
    EXPECT_TRUE(view.treeView().isExpanded(bankAfter));
    press(Qt::Key_Left);
    EXPECT_FALSE(view.treeView().isExpanded(bankAfter));
}

TEST_F(GridViewTest, StatusIconColumnShowsTheStoredIcon)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QByteArray icon;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::WriteOnly);
    // Qt's ICO writer produces the bytes that the grid must turn back into an icon from the stored
    // Blob.
    ASSERT_TRUE(picture.save(&buffer, "ICO"));

    auto data = std::make_shared<GridData>(QStringList{"OP_NR", "STATUS"});
    data->appendRow({std::int64_t{1}, platform::db::Blob{icon, false}});
    data->appendRow({std::int64_t{2}, Value{}});
    GridView items;
    items.setColumns({{.key = "OP_Nr", .caption = "OP Nr", .format = CellFormat::Integer},
                      {.key = "Status", .caption = "Status", .format = CellFormat::Icon}});
    items.setData(data);
    const QAbstractItemModel& model = *items.treeView().model();
    const QIcon shown = model.index(0, 1).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // A null cell gives no icon, and an icon cell shows no text.
    EXPECT_TRUE(model.index(1, 1).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.index(0, 1).data(Qt::DisplayRole).toString(), "");
}

TEST_F(GridViewTest, EditedAmountReachesTheWindowAndTheFooterSum)
{
    // setColumns replaces the columns over the same data, so row 2 is still bankspesen with 15.25.
    view.setColumns({{.key = "Buchung_Nr", .caption = "Nr", .format = CellFormat::Integer},
                     {.key = "BasisBetrag", .caption = "Basisbetrag", .format = CellFormat::Money, .footerSum = true,
                      .editable = true}});
    QSignalSpy edited(&view, &GridView::cellEdited);
    QAbstractItemModel& model = *view.treeView().model();
    const QModelIndex amount = model.index(2, 1);
    // Text that is not an amount is refused, and so is any edit to a column that is not editable.
    EXPECT_FALSE(model.setData(amount, "zwölf", Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(2, 0), "9", Qt::EditRole));  // not editable
    EXPECT_TRUE(model.setData(amount, "1'000.05", Qt::EditRole));
    QCoreApplication::processEvents();

    // Only the accepted edit emits cellEdited, carrying the data row and the column key.
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 2);
    EXPECT_EQ(edited.at(0).at(1).toString(), "BasisBetrag");
    // The footer drops the old 15.25 and adds 1000.05.
    EXPECT_EQ(view.footerSum("BasisBetrag"), money("1001249.7401") - money("15.25") + money("1000.05"));
}

TEST_F(GridViewTest, ChangedRowsMoveTheFooterSumOfTheRowsShown)
{
    // Row 2 (bankspesen, 15.25) becomes 20.00, row 3 (Ärzte, 1,000,000.0001) becomes 1.00 and
    // row 4 (no amount) 5.00; only the rows shown count, however the grid narrows them.
    struct Case {
        const char* name;
        std::function<void(GridView&)> narrow;
        const char* before;
        const char* after;
    };
    // Worked numbers: all rows give 1001249.7401 - 15.25 + 20 - 1000000.0001 + 1 + 5 = 1260.49;
    // filtered to rows 0 and 2, only 15.25 becomes 20.00, so 1249.7549 becomes 1254.5049; scoped
    // to rows 0, 2 and 5, 1249.7550 becomes 1254.5050.
    const Case cases[] = {
        {"all rows, summed by difference", [](GridView&) {}, "1001249.7401", "1260.4900"},
        {"filtered, summed anew", [](GridView& grid) { grid.setFilterText("Text1", "ban"); }, "1249.7549",
         "1254.5049"},
        {"scoped to three rows", [](GridView& grid) { grid.setScope(std::vector<int>{0, 2, 5}); }, "1249.7550",
         "1254.5050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own grid so that one narrowing cannot carry into the next.
        GridView grid;
        grid.setColumns(ledgerColumns());
        const auto rows = ledgerRows();
        grid.setData(rows);
        c.narrow(grid);
        EXPECT_EQ(grid.footerSum("BasisBetrag"), money(c.before));
        const int column = grid.columnIndex("BasisBetrag");
        // The static cast relies on treeView() being a GridTreeView, whose FooterBar holds one
        // text per grid column.
        const FooterBar& footer = static_cast<GridTreeView&>(grid.treeView()).footer();
        const QString shownBefore = footer.texts().at(static_cast<std::size_t>(column));
        // The data column is looked up by its upper-case data name; its index need not equal the
        // grid column index.
        const int amount = rows->columnIndex("BASISBETRAG");
        grid.changeRows({2, 3, 4}, [&] {
            rows->setValue(2, amount, money("20.00"));
            rows->setValue(3, amount, money("1.00"));
            rows->setValue(4, amount, money("5.00"));
        });
        EXPECT_EQ(grid.footerSum("BasisBetrag"), money(c.after));
        // The footer shows the new sum.
        EXPECT_NE(footer.texts().at(static_cast<std::size_t>(column)), shownBefore);
        EXPECT_EQ(footer.texts().at(static_cast<std::size_t>(column)), grid.presentation().footerText(column));
    }
}

// Notes whether a header hides while it still shows the grid's model: a grid going while shown
// hides its children after its own members are gone, and the header asks its model for texts then.
class HeaderHideWatch : public QObject {
public:
    // The model pointer is taken once, and a hide counts only while the header still shows that
    // model.
    explicit HeaderHideWatch(QHeaderView& header) : header_(header), model_(header.model())
    {
        // The header's viewport receives the hide event that the watch looks for.
        header.viewport()->installEventFilter(this);
    }
    bool hidWithGridModel = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && header_.model() == model_)
            hidWithGridModel = true;
        return false;
    }

private:
    QHeaderView& header_;
    const QAbstractItemModel* model_;
};

// A grid goes while it is still shown: on its own as a window, and out of a shown window.
TEST(GridViewLifetimeTest, AGridDestroyedWhileShownLeavesItsModelFirst)
{
    auto* alone = new GridView;
    auto* window = new QWidget;
    auto* inside = new GridView(window);
    for (GridView* grid : {alone, inside}) {
        grid->setColumns(ledgerColumns());
        grid->setData(ledgerRows());
        grid->setSorting({{"BelegDatum", SortDirection::Ascending}});
        grid->setFooterVisible(true);
        grid->resize(900, 400);
    }
    alone->show();
    window->show();
    QApplication::processEvents();
    HeaderHideWatch aloneWatch(*alone->treeView().header());
    HeaderHideWatch insideWatch(*inside->treeView().header());
    // Deletion order: alone goes as a shown top-level window, inside goes while its window is
    // still shown, and then the window itself goes.
    delete alone;
    delete inside;
    delete window;
    EXPECT_FALSE(aloneWatch.hidWithGridModel);
    EXPECT_FALSE(insideWatch.hidWithGridModel);
}

TEST(MasterDetailGridTest, DetailFollowsTheFocusedMasterRowAndExportsUnderEachMaster)
{
    auto accounts = std::make_shared<GridData>(QStringList{"KONTO_NR", "NAME"});
    accounts->appendRow({std::int64_t{1000}, QString("Kasse")});
    accounts->appendRow({std::int64_t{1020}, QString("Bank")});
    accounts->appendRow({std::int64_t{3200}, QString("Warenertrag")});

    MasterDetailGrid ledger;
    ledger.master().setColumns({{.key = "Konto_Nr", .caption = "KONTO NR", .format = CellFormat::Integer},
                                {.key = "Name", .caption = "NAME"}});
    ledger.detail().setColumns(ledgerColumns());
    ledger.detail().setSorting({{"Buchung_Nr", SortDirection::Descending}});
    ledger.setLink("Konto_Nr", "Konto_Nr");
    ledger.master().setData(accounts);
    ledger.setDetailData(ledgerRows());

    // No master row is focused yet, so the detail shows no rows.
    EXPECT_EQ(ledger.detail().displayedRowCount(), 0);
    ASSERT_TRUE(ledger.master().setFocusedRow(1));
    // Account 1020 gives detail rows 5, 2, 0 by journal descending, summing 0.0001 + 15.25 +
    // 1234.5049 = 1249.7550.
    EXPECT_EQ(ledger.detail().displayedRows(), (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(ledger.detail().footerSum("BasisBetrag"), money("1249.7550"));
    ASSERT_TRUE(ledger.master().setFocusedRow(2));
    EXPECT_EQ(ledger.detail().displayedRows(), (std::vector<int>{3}));

    ledger.detail().setFilterText("Text1", "bank");
    // The detail filter applies under every master in the snapshot, not only the focused one, and
    // a master with no passing rows gets no detail at all rather than an empty one.
    const GridSnapshot withDetails = ledger.snapshot(DetailRows::Included);
    ASSERT_EQ(withDetails.rows.size(), 3u);
    EXPECT_EQ(withDetails.rows[0].detail, nullptr);  // no ledger row of 1000 passes the filter
    ASSERT_NE(withDetails.rows[1].detail, nullptr);
    ASSERT_EQ(withDetails.rows[1].detail->rows.size(), 2u);
    // Under 1020 both bank rows pass, and journal 3 comes first because of the descending sort.
    EXPECT_EQ(withDetails.rows[1].detail->rows[0].cells.value(0), "3");
    EXPECT_EQ(ledger.snapshot(DetailRows::Omitted).rows[1].detail, nullptr);
}

TEST(GridDataTest, LoadsAStatementInOnePassWithExactMoney)
{
    testsupport::TempDatabase database;
    auto& connection = database.connection();
    // numeric(18,4) keeps four decimals, so the sum can be checked to the last place.
    connection.execute("create table KontoPosition (Buchung_Nr integer, Konto_Nr integer, BelegDatum date, "
                       "Text1 varchar(60), SHBasis numeric(18,4), Status blob sub_type 0)");
    platform::db::Statement insert(connection, "insert into KontoPosition values (:Nr, :Konto, :Datum, :Text, :Betrag, :Status)");
    // 0.1000 + 0.2000 - 0.0001 + 1234567.8901 = 1234568.1900 exactly.
    const std::vector<const char*> amounts{"0.1000", "0.2000", "-0.0001", "1234567.8901"};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        insert.setInt("Nr", static_cast<std::int64_t>(i + 1)).setInt("Konto", 1020).setDate("Datum", QDate(2026, 1, 1).addDays(static_cast<int>(i)));
        insert.setString("Text", QString::fromUtf8("Zahlung Müller")).setMoney("Betrag", money(amounts[i])).setBlob("Status", QByteArray("ico"));
        insert.execute();
    }

    platform::db::Statement rows(connection, "select * from KontoPosition where Konto_Nr = :Konto order by Buchung_Nr");
    rows.setInt("Konto", 1020);
    GridView ledger;
    ledger.setColumns({{.key = "BelegDatum", .caption = "Belegdatum", .format = CellFormat::Date},
                       {.key = "Text1", .caption = "TEXT"},
                       {.key = "SHBasis", .caption = "SALDO", .format = CellFormat::Money, .footerSum = true}});
    ledger.setData(GridData::fromStatement(rows));

    // All six statement columns load, named in upper case, although the grid shows only three of
    // them.
    EXPECT_EQ(ledger.data().columnNames(),
              (QStringList{"BUCHUNG_NR", "KONTO_NR", "BELEGDATUM", "TEXT1", "SHBASIS", "STATUS"}));
    EXPECT_EQ(ledger.displayedRowCount(), 4);
    EXPECT_EQ(ledger.footerSum("SHBasis"), money("1234568.1900"));
    // displayText takes the grid column index, so 0 is BelegDatum; row 3 is 01.01.2026 plus three
    // days.
    EXPECT_EQ(ledger.presentation().displayText(3, 0), "04.01.2026");
    EXPECT_EQ(ledger.presentation().displayText(0, 1), QString::fromUtf8("Zahlung Müller"));
    EXPECT_TRUE(std::holds_alternative<platform::db::Blob>(ledger.value(0, "Status")));
}

TEST(GridDataTest, SortsWholeRowsStablyInPlace)
{
    // Keys and tags chosen so the order holds a fixed row, a swap, a longer cycle and ties.
    const std::vector<std::pair<std::int64_t, QString>> rows{
        {5, "a"}, {1, "b"}, {3, "c"}, {1, "d"}, {9, "e"}, {2, "f"}, {3, "g"}, {7, "h"}};
    GridData data(QStringList{"KEY", "TAG"});
    for (const auto& [key, tag] : rows)
        data.appendRow({key, tag});
    const auto key = [&data](int row) { return std::get<std::int64_t>(data.value(row, 0)); };

    // Ties keep their insertion order: 1b before 1d, and 3c before 3g.
    data.sortRows([&](int a, int b) { return key(a) < key(b); });

    QStringList order;
    for (int row = 0; row < data.rowCount(); ++row)
        order << QString::number(key(row)) + std::get<QString>(data.value(row, "TAG"));
    EXPECT_EQ(order, (QStringList{"1b", "1d", "2f", "3c", "3g", "5a", "7h", "9e"}));

    // Sorting data with no rows leaves it empty.
    GridData empty(QStringList{"KEY"});
    empty.sortRows([](int, int) { return false; });
    EXPECT_EQ(empty.rowCount(), 0);
}

}  // namespace
