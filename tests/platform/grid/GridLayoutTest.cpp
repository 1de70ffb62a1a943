/*
 * Tests saving and restoring grid layouts: column order, widths, visibility, sorting, grouping and
 * filters. A GridView captures them as a GridLayout, LayoutFile writes and reads them as ini
 * files, and the view applies them back. GridLayouts ties each attached view to a named file in
 * the program folder. It decides which views are saved, which are restored at opening or at
 * creation, and what the user is told. Every view starts from the same ledger columns and rows.
 * arrange gives one recognisable arrangement, and grouping by Konto_Nr is used as the sign that a
 * view was restored.
 */
#include "GridTestData.h"

#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>

using namespace platform::grid;
using namespace gridtest;

namespace {

// Each call gives a fresh view with the default layout, so a restore is never mistaken for state
// left from another view.
std::unique_ptr<GridView> ledgerView()
{
    auto view = std::make_unique<GridView>();
    view->setColumns(ledgerColumns());
    view->setData(ledgerRows());
    return view;
}

// A view arranged the way a user might: moved, widened and hidden columns, two sort keys, a
// group and a filter.
void arrange(GridView& view)
{
    // Moving takes the column's visual position and resizing its logical index, as QHeaderView
    // expects.
    QHeaderView& header = *view.treeView().header();
    header.moveSection(header.visualIndex(view.columnIndex("Text1")), 0);
    header.resizeSection(view.columnIndex("BasisBetrag"), 151);
    view.setColumnVisible("Kurs", false);
    view.setSorting({{"BelegDatum", SortDirection::Ascending}, {"Buchung_Nr", SortDirection::Descending}});
    view.setGrouping({"Konto_Nr"});
    view.setFilterText("Text1", "ban");
}

class GridLayoutTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
};

TEST_F(GridLayoutTest, RoundTripThroughAnIniFileRestoresTheArrangement)
{
    auto original = ledgerView();
    arrange(*original);
    const GridLayout arranged = original->captureLayout();
    // LayoutFilter::With stores the filter texts in the file as well.
    LayoutFile::write(path("layout.ini"), arranged, LayoutFilter::With);

    auto restored = ledgerView();
    // The file was just written, so read is expected to give a layout that can be dereferenced.
    restored->applyLayout(*LayoutFile::read(path("layout.ini"), LayoutFilter::With), LayoutFilter::With);
    EXPECT_EQ(restored->captureLayout(), arranged);
    // Text1 comes first because it was moved there, and Kurs is missing because it was hidden.
    EXPECT_EQ(restored->visibleColumnKeys(), (QStringList{"Text1", "Buchung_Nr", "Konto_Nr", "BelegDatum", "BasisBetrag"}));
    EXPECT_EQ(restored->treeView().header()->sectionSize(restored->columnIndex("BasisBetrag")), 151);
    // Equal displayed rows show that sorting, grouping and filter act the same after restoring.
    EXPECT_EQ(restored->displayedRows(), original->displayedRows());
    EXPECT_EQ(restored->filterText("Text1"), "ban");

    // Without its filter the same file restores everything but the filter.
    auto unfiltered = ledgerView();
    // Reading and applying with Without drops the filter but keeps sorting and grouping.
    unfiltered->applyLayout(*LayoutFile::read(path("layout.ini"), LayoutFilter::Without), LayoutFilter::Without);
    EXPECT_EQ(unfiltered->sorting(), arranged.sorting);
    EXPECT_EQ(unfiltered->grouping(), QStringList{"Konto_Nr"});
    EXPECT_FALSE(unfiltered->hasFilter());
}

TEST_F(GridLayoutTest, RestoreCreatesStoredColumnsTheViewLacksAndKeepsItsOwn)
{
    GridLayout stored;
    // Kurs is in the file but not among the view's columns, so applying the layout must create it.
    stored.columns = {{"Text1", "TEXT", 90, true}, {"Kurs", "Kurs", 77, true},
                      {"BasisBetrag", "Betrag", 120, true}, {"Konto_Nr", "Konto Nr", 60, true}};
    stored.sorting = {{"Kurs", SortDirection::Descending}};

    GridView view;
    view.setColumns({{.key = "Buchung_Nr", .caption = "Journal Nr", .format = CellFormat::Integer},
                     {.key = "Konto_Nr", .caption = "Konto Nr", .format = CellFormat::Integer, .visible = false, .offered = false},
                     {.key = "Text1", .caption = "Text"},
                     {.key = "BasisBetrag", .caption = "Betrag", .format = CellFormat::Money}});
    view.setData(ledgerRows());
    view.applyLayout(stored, LayoutFilter::Without);

    // Konto_Nr is not the user's to show: it stays hidden whatever the file says.
    EXPECT_EQ(view.visibleColumnKeys(), (QStringList{"Buchung_Nr", "Text1", "Kurs", "BasisBetrag"}));
    const GridColumn* created = view.column("Kurs");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->fromLayout);
    // The created column gets a rate format and shows the row data's value, 1.08 in row 2.
    EXPECT_EQ(created->format, CellFormat::Rate);
    EXPECT_EQ(view.presentation().displayText(2, view.columnIndex("Kurs")), "1.08");
    // A column the file brought sorts the rows but never reaches SQL.
    EXPECT_EQ(view.displayedRows().front(), 2);
    EXPECT_EQ(view.orderByText(), "");
}

TEST_F(GridLayoutTest, MissingOrUnreadableFileLeavesTheDefaultLayout)
{
    // The layouts look for their files in the given program folder, here the temporary one.
    GridLayouts layouts{platform::ProgramFolder(folder.path())};
    auto balance = ledgerView();
    auto journal = ledgerView();
    layouts.attach(LayoutView::BalanceSheet, *balance);
    layouts.attach(LayoutView::Journal, *journal);
    const GridLayout before = balance->captureLayout();

    // No file exists yet, so restoring must leave the layout unchanged.
    layouts.restoreAtOpening();
    EXPECT_EQ(balance->captureLayout(), before);

    // The balance sheet's file with content that is no layout. It must be ignored, not partly
    // applied.
    QFile garbage(path("cxGridProperties_k.ini"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x01\x02 no layout here\n[Columns]\nsize=banana\n");
    garbage.close();
    layouts.restoreAtOpening();
    EXPECT_EQ(balance->captureLayout(), before);
}

class LayoutsOfAllViews : public GridLayoutTest {
protected:
    LayoutsOfAllViews() : layouts(platform::ProgramFolder(folder.path()))
    {
        for (const LayoutView view : kAllViews) {
            views[view] = ledgerView();
            // Each hook records the view it was called for and the flag it received.
            layouts.attach(view, *views[view], [this, view](bool restoring) { hookCalls.push_back({view, restoring}); });
        }
    }

    void saveArranged(LayoutView view)
    {
        auto arranged = ledgerView();
        arrange(*arranged);
        // Writes the arranged layout, filter included, under the file name GridLayouts uses for
        // this view.
        LayoutFile::write(path(GridLayouts::fileName(view)), arranged->captureLayout(), LayoutFilter::With);
    }

    // arrange sets grouping by Konto_Nr and the default layout lacks it, so it marks a restored
    // view.
    bool isArranged(LayoutView view) const { return views.at(view)->grouping() == QStringList{"Konto_Nr"}; }

    static constexpr std::array<LayoutView, 11> kAllViews{
        LayoutView::Journal,     LayoutView::PendingBookings, LayoutView::CostPositions, LayoutView::LedgerAccounts,
        LayoutView::LedgerRows,  LayoutView::Debtors,         LayoutView::DebtorItems,   LayoutView::Creditors,
        LayoutView::CreditorItems, LayoutView::BalanceSheet,  LayoutView::IncomeStatement};

    GridLayouts layouts;
    std::map<LayoutView, std::unique_ptr<GridView>> views;
    std::vector<std::pair<LayoutView, bool>> hookCalls;
    platform::ScriptedPrompts prompts;
};

TEST_F(LayoutsOfAllViews, SaveWritesTheElevenFilesAndConfirms)
{
    // Two views get a filter, but only the balance sheet's file is expected to keep it.
    views[LayoutView::Journal]->setFilterText("Text1", "ban");
    views[LayoutView::BalanceSheet]->setFilterText("Text1", "ban");
    EXPECT_TRUE(layouts.saveAll(prompts));

    // One confirmation for all eleven files. It names seven tables, so several views share one
    // table name.
    EXPECT_EQ(prompts.messages(),
              QStringList{QString::fromUtf8("Die Einstellungen der Tabellen für Buchungen, Konten, Bilanz, ER, Offene "
                                            "Posten Debitoren, Offene Posten Kreditoren und Zahlungsliste wurden gespeichert!")});
    // entryList sorts by name, so this order is alphabetical and not the order of writing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"cxGridProperties_a.ini", "cxGridProperties_a1.ini", "cxGridProperties_a2.ini",
                           "cxGridProperties_b.ini", "cxGridProperties_c.ini", "cxGridProperties_d.ini",
                           "cxGridProperties_e.ini", "cxGridProperties_f.ini", "cxGridProperties_g.ini",
                           "cxGridProperties_k.ini", "cxGridProperties_l.ini"}));
    // Only the statement layouts keep their filter.
    EXPECT_TRUE(LayoutFile::read(path("cxGridProperties_a.ini"), LayoutFilter::With)->filterTexts.empty());
    // _k, the balance sheet, kept its one filter, while _a, the journal, was written without one.
    EXPECT_EQ(LayoutFile::read(path("cxGridProperties_k.ini"), LayoutFilter::With)->filterTexts.size(), 1u);

    // Saving again overwrites.
    views[LayoutView::Journal]->setSorting({{"Text1", SortDirection::Descending}});
    // A second save replaces the existing file.
    EXPECT_TRUE(layouts.saveAll(prompts));
    EXPECT_EQ(LayoutFile::read(path("cxGridProperties_a.ini"), LayoutFilter::Without)->sorting,
              (SortKeys{{"Text1", SortDirection::Descending}}));
}

TEST_F(GridLayoutTest, SaveConfirmsOnlyTheTablesItWrote)
{
    GridLayouts layouts{platform::ProgramFolder(folder.path())};
    platform::ScriptedPrompts prompts;
    // With no view attached, saveAll writes nothing, returns false and shows nothingToSaveMessage.
    EXPECT_FALSE(layouts.saveAll(prompts));
    auto journal = ledgerView();
    auto balance = ledgerView();
    // An empty hook is accepted.
    layouts.attach(LayoutView::Journal, *journal, {});
    layouts.attach(LayoutView::BalanceSheet, *balance, {});
    EXPECT_TRUE(layouts.saveAll(prompts));
    EXPECT_EQ(prompts.messages(),
              (QStringList{GridLayouts::nothingToSaveMessage(),
                           "Die Einstellungen der Tabellen für Buchungen und Bilanz wurden gespeichert!"}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"cxGridProperties_a.ini", "cxGridProperties_k.ini"}));
}

TEST_F(LayoutsOfAllViews, AFileThatCannotBeWrittenStopsTheSaveWithItsError)
{
    // "b" is written fourth; a folder of that name cannot be written as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("cxGridProperties_b.ini"));
    // The save stops at the first failure: the three files written before it stay, and none after
    // it are written.
    EXPECT_FALSE(layouts.saveAll(prompts));

    ASSERT_EQ(prompts.messages().size(), 1);
    // The error names the failing file, and no confirmation is shown.
    EXPECT_TRUE(prompts.lastMessage().contains("cxGridProperties_b.ini"));
    EXPECT_FALSE(prompts.lastMessage().contains("gespeichert!"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"cxGridProperties_a.ini", "cxGridProperties_a1.ini", "cxGridProperties_a2.ini"}));
}

TEST_F(LayoutsOfAllViews, OpeningRestoresTheStatementsAlwaysAndTheRestOnlyWithTheJournalFile)
{
    // Every view except the journal gets a saved layout.
    for (const LayoutView view : kAllViews)
        if (view != LayoutView::Journal)
            saveArranged(view);

    // Without a journal file, only the balance sheet and the income statement are restored.
    layouts.restoreAtOpening();
    for (const LayoutView view : kAllViews)
        EXPECT_EQ(isArranged(view), view == LayoutView::BalanceSheet || view == LayoutView::IncomeStatement)
            << GridLayouts::fileName(view).toStdString();
    // The statements keep their filter, and no hook ran: the journal was not restored.
    EXPECT_EQ(views[LayoutView::BalanceSheet]->filterText("Text1"), "ban");
    // Hooks may have run only for the two statements.
    EXPECT_TRUE(hookCalls.empty() || std::all_of(hookCalls.begin(), hookCalls.end(), [](const auto& call) {
        return call.first == LayoutView::BalanceSheet || call.first == LayoutView::IncomeStatement;
    }));

    saveArranged(LayoutView::Journal);
    hookCalls.clear();
    layouts.restoreAtOpening();
    // With the journal file present, every view is restored.
    for (const LayoutView view : kAllViews)
        EXPECT_TRUE(isArranged(view)) << GridLayouts::fileName(view).toStdString();
    // Without their filter: only the statements keep one.
    EXPECT_FALSE(views[LayoutView::LedgerRows]->hasFilter());
    // The journal's hook is called twice, first with true, then with false.
    const std::vector<std::pair<LayoutView, bool>> journalHook{{LayoutView::Journal, true}, {LayoutView::Journal, false}};
    std::vector<std::pair<LayoutView, bool>> journalCalls;
    std::copy_if(hookCalls.begin(), hookCalls.end(), std::back_inserter(journalCalls),
                 [](const auto& call) { return call.first == LayoutView::Journal; });
    EXPECT_EQ(journalCalls, journalHook);
}

TEST_F(LayoutsOfAllViews, CreationRestoresJournalLedgerDebtorAndCreditorLayoutsOnly)
{
    for (const LayoutView view : kAllViews)
        saveArranged(view);
    // At creation, the layouts of pending bookings, cost positions and the two statements are not
    // restored.
    layouts.restoreAtCreation();
    for (const LayoutView view : kAllViews) {
        const bool expected = view != LayoutView::PendingBookings && view != LayoutView::CostPositions
            && view != LayoutView::BalanceSheet && view != LayoutView::IncomeStatement;
        EXPECT_EQ(isArranged(view), expected) << GridLayouts::fileName(view).toStdString();
    }
}

TEST_F(GridLayoutTest, AViewAttachedAfterTheRestoreGetsItsLayout)
{
    GridLayouts layouts{platform::ProgramFolder(folder.path())};
    auto arranged = ledgerView();
    arrange(*arranged);
    LayoutFile::write(path("cxGridProperties_l.ini"), arranged->captureLayout(), LayoutFilter::With);

    // Restoring before the income statement is attached. Attaching it afterwards applies its
    // stored layout at once.
    layouts.restoreAtOpening();
    auto incomeStatement = ledgerView();
    layouts.attach(LayoutView::IncomeStatement, *incomeStatement);
    EXPECT_EQ(incomeStatement->captureLayout(), arranged->captureLayout());
}

}  // namespace
