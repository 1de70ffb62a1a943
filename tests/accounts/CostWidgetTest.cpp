// The cost windows as widgets: the instance list with its postings and footer, the entry dialogs,
// the key dialog's "Einfügen", the cost plan's tree and the designer's three lists.

#include "CostBook.h"

#include "accounts/layouts/TGuVDatenDesigner.h"
#include "accounts/ui/CostDialogs.h"
#include "accounts/ui/KostenPlanDialog.h"
#include "accounts/ui/LayoutDialogs.h"

#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace coststest {
namespace {

// Finds a push button among all descendants of the window by its object name; the result is null
// when there is none.
QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

using CostWidgetTest = CostBook;

TEST_F(CostWidgetTest, TheInstanceListShowsInstancesWithTheirSavedPostingsAndTheirSum)
{
    // FormShow runs on the form before the window reloads, so the grid is filled from the state of
    // the shown form.
    accounts::KostenSTVerwaltungWindow window(verwaltung());
    verwaltung().FormShow();
    window.reload();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kostenstellen und Kostenträger"));
    platform::grid::MasterDetailGrid& grid = window.grid();
    EXPECT_EQ(grid.master().displayedRowCount(), 7);
    grid.master().setFocusedRow(0);
    // Focusing a master row filters the detail to that instance's saved postings: here three of
    // them, summing to 2300 in the footer.
    EXPECT_EQ(grid.detail().displayedRowCount(), 3);
    EXPECT_EQ(grid.detail().footerSum(QStringLiteral("Betrag")), m("2300"));
    grid.master().setFocusedRow(1);   // 20: only a pending posting
    // A pending posting does not appear in the detail, so instance 20 shows no rows at all.
    EXPECT_EQ(grid.detail().displayedRowCount(), 0);
    EXPECT_NE(button(window, "cxButton3"), nullptr);
}

TEST_F(CostWidgetTest, TheEntryDialogSavesWhatIsTyped)
{
    accounts::KostenSTErfassungDialog dialog(erfassung());
    // The number field is looked up by name; the name field has none, so it is taken as the first
    // other line edit in child order.
    auto* nr = dialog.findChild<QLineEdit*>(QStringLiteral("ceNr"));
    ASSERT_NE(nr, nullptr);
    // The field is cleared first so that the typed "60" is not appended to whatever it already
    // holds.
    nr->clear();
    QTest::keyClicks(nr, QStringLiteral("60"));
    const auto edits = dialog.findChildren<QLineEdit*>();
    QLineEdit* name = nullptr;
    for (QLineEdit* edit : edits)
        if (edit != nr && !name)
            name = edit;
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("Einkauf"));
    // cxButton2 saves the entry; the query that follows reads the stored name back from the table.
    button(dialog, "cxButton2")->click();
    EXPECT_EQ(rowsOf(QStringLiteral("select KS_Name from Kosten_ST where KS_Nr = 60")), QStringList{"Einkauf"});
    // The save is confirmed and the dialog is empty for the next instance.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Kostenstelle 60 Einkauf wurde gespeichert."));
    EXPECT_TRUE(nr->text().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(CostWidgetTest, TheKeyDialogSwitchesInsertOffAtTheTotalAndListsTheLines)
{
    accounts::KostenVerteilungsErfassungDialog dialog(keyDialog());
    auto* stelle = dialog.findChild<QComboBox*>(QStringLiteral("cbKostenStelle"));
    auto* menge = dialog.findChild<QLineEdit*>(QStringLiteral("ceMenge"));
    ASSERT_TRUE(stelle && menge);
    // The cost-centre combo is expected to offer four entries.
    EXPECT_EQ(stelle->count(), 4);
    for (const auto& [index, amount] : std::vector<std::pair<int, const char*>>{{0, "60"}, {1, "40"}}) {
        stelle->setCurrentIndex(index);
        // Setting the index does not emit activated, and setting the text does not emit
        // editingFinished, so both signals are raised by hand, just as user input would raise
        // them.
        emit stelle->activated(index);
        menge->setText(QString::fromLatin1(amount));
        emit menge->editingFinished();
        dialog.insertButton().click();
    }
    EXPECT_EQ(dialog.lines().rowCount(), 2);
    // The two lines, 60 + 40, reach the total, and at that point the insert button is switched
    // off.
    EXPECT_FALSE(dialog.insertButton().isEnabled());
    // cxButton1 saves the key and empties the lines; the four rows counted are the two lines just
    // saved plus the two the fixture's key already has, as the key-list test shows.
    button(dialog, "cxButton1")->click();
    EXPECT_EQ(dialog.lines().rowCount(), 0);
    EXPECT_TRUE(dialog.insertButton().isEnabled());
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from KostenVerteilung_Lists")), QStringList{"4"});
}

TEST_F(CostWidgetTest, TheKeyListShowsKeysAndLines)
{
    auto& list = costs().KostenVerteilungsVerwaltung();
    accounts::KostenVerteilungsVerwaltungWindow window(list);
    list.FormShow();
    window.reload();
    EXPECT_EQ(window.grid().master().displayedRowCount(), 1);
    window.grid().master().setFocusedRow(0);
    EXPECT_EQ(window.grid().detail().displayedRowCount(), 2);
}

TEST_F(CostWidgetTest, TheCostPlanShowsItsTreeAndTakesADroppedInstance)
{
    // Adds a tree row that places instance 10 Werkstatt under group 100 Fertigung, which itself
    // sits under 1 Produktion.
    execute(QStringLiteral("insert into KS_Tree (StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name, Reihenfolge) "
                           "values (1, 'Produktion', 100, 'Fertigung', 10, 'Werkstatt', 1)"));
    auto& plan = costs().KostenPlan();
    accounts::KostenPlanDialog dialog(plan);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kostenstellenplan"));
    EXPECT_EQ(dialog.instances().rowCount(), 7);
    ASSERT_EQ(dialog.tree().topLevelItemCount(), 1);
    // The top-level item is the outer group, so its first child is group 100.
    QTreeWidgetItem* group = dialog.tree().topLevelItem(0)->child(0);
    EXPECT_EQ(group->text(0), QStringLiteral("100 Fertigung"));
    EXPECT_EQ(group->child(0)->text(0), QStringLiteral("10 Werkstatt"));
    // Drops instance 30 Lager onto the first root; the tree widget is refreshed next because the
    // plan changed outside the dialog.
    ASSERT_TRUE(plan.cxTreeView1DragDrop(plan.cxTreeView1.roots().front().get(), 30, QStringLiteral("Lager")));
    dialog.tree().refresh();
    EXPECT_EQ(dialog.tree().topLevelItem(0)->child(1)->text(0), QStringLiteral("30 Lager"));
    button(dialog, "cxButton1")->click();
    // After cxButton1 saves the plan, the table holds the inserted row plus the dropped one.
    EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from KS_Tree")), QStringList{"2"});
}

TEST_F(CostWidgetTest, TheDesignerShowsItsThreeListsAndTakesANewLayout)
{
    auto& designer = session().GuVDatenDesigner();
    accounts::LayoutDesignerDialog dialog(designer);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("BWA Aufbau"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("eAufbauBezeichnung"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("Monatsbericht"));
    // bNeu creates a layout under the typed name; the new layout becomes the selected one.
    button(dialog, "bNeu")->click();
    EXPECT_EQ(dialog.layouts().displayedRowCount(), 1);
    EXPECT_EQ(designer.SelectedAufbau_ID, designer.Aufbau.at(0).ID);
    EXPECT_NE(button(dialog, "bKategorie"), nullptr);
    // rowsOf joins the columns with "|", so this checks that the name is stored with type 2.
    EXPECT_EQ(rowsOf(QStringLiteral("select Bezeichnung, Type from GuV_BWA_Template")), QStringList{"Monatsbericht|2"});
}

TEST_F(CostWidgetTest, TheSelectionDialogKeepsTheOrderOfSelection)
{
    std::vector<int> selected;
    bool confirmed = false;
    accounts::LayoutChoiceDialog dialog(QStringLiteral("Kategorien Selektieren"), {QStringLiteral("Code"), QStringLiteral("Kategorie")},
                                        {{"301", "Produktionserlöse"}, {"305", "Materialaufwand"}, {"306", "Lohnaufwand"}},
                                        selected, [&confirmed] { confirmed = true; });
    QItemSelectionModel& selection = *dialog.table().selectionModel();
    // Selecting with the Rows flag selects whole rows, just as a click in the table does.
    const auto pick = [&](int row, QItemSelectionModel::SelectionFlags flags) {
        selection.select(dialog.table().model()->index(row, 0), flags | QItemSelectionModel::Rows);
    };
    pick(2, QItemSelectionModel::Select);
    pick(0, QItemSelectionModel::Select);
    pick(1, QItemSelectionModel::Select);
    // selected records rows in the order they were picked, not in table order.
    EXPECT_EQ(selected, (std::vector<int>{2, 0, 1}));
    pick(0, QItemSelectionModel::Deselect);
    pick(0, QItemSelectionModel::Select);
    // Deselecting row 0 removes it, and selecting it again appends it, so it moves from the middle
    // to the end: {2, 0, 1} becomes {2, 1, 0}.
    EXPECT_EQ(selected, (std::vector<int>{2, 1, 0}));
    button(dialog, "bOK")->click();
    EXPECT_TRUE(confirmed);
}

TEST_F(CostWidgetTest, TheElementDialogReturnsWhatIsTypedOnlyOnOk)
{
    accounts::TKSElement& element = costs().KostenPlan().KSElement;
    element.FormShow();
    element.eNr = 100;
    element.eBezeichnung = QStringLiteral("Fertigung");
    {
        accounts::KSElementDialog dialog(element);
        dialog.findChild<QLineEdit*>(QStringLiteral("eBezeichnung"))->setText(QStringLiteral("Montage"));
        button(dialog, "CancelBtn")->click();
    }
    EXPECT_TRUE(element.KSElement_Canceled);
    accounts::KSElementDialog dialog(element);
    dialog.findChild<QLineEdit*>(QStringLiteral("eBezeichnung"))->setText(QStringLiteral("Montage"));
    button(dialog, "OKBtn")->click();
    EXPECT_FALSE(element.KSElement_Canceled);
    // After OK, the number comes from eNr as it was set and the name from what was typed into the
    // dialog.
    EXPECT_EQ(element.R_Nr, 100);
    EXPECT_EQ(element.R_Name, QStringLiteral("Montage"));
}

}  // namespace
}  // namespace coststest
