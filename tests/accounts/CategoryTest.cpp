/*
 * These tests check the category editor of the chart. They cover which categories the grid lists,
 * saving a new own category with its checks for completeness and duplicates, deleting only unused
 * own categories after a confirmation, and the dialog's grid. Each test builds a fresh ChartBook
 * and shows the category form in the fixture's constructor, so the grid and the lists are loaded
 * before the test reads them. focus() moves the form's focused row onto a code; the save, delete
 * and selection checks read that row.
 */
#include "ChartBook.h"

#include "accounts/TKategorie.h"
#include "accounts/ui/KategorieDialog.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace accountstest {
namespace {

using accounts::TKategorie;
namespace texts = accounts::categorytexts;

class Categories : public testing::Test {
protected:
    // FormShow fills gridKategorie and the BWA and class lists that the tests read.
    Categories() { kategorie().FormShow(); }

    TKategorie& kategorie() { return book.chart().Kategorie(); }

    // A new expense category for the business evaluation, complete.
    void fillNew(int code)
    {
        kategorie().ceKat_Code = code;
        kategorie().eKategorie = QStringLiteral("Eigene Werbung");
        kategorie().cbBWA_Index = 0;
        kategorie().cbKontenklasse_Index = 0;
        kategorie().rgAE = 0;
    }

    // Returns the grid index of the code and also makes it the focused row. It returns -1, with no
    // focus, when the code is not in the grid, which is how a deletion is confirmed.
    int focus(int code)
    {
        for (std::size_t i = 0; i < kategorie().gridKategorie.size(); ++i) {
            if (kategorie().gridKategorie[i].Kat_Code == code)
                return kategorie().FocusedRow = static_cast<int>(i);
        }
        return kategorie().FocusedRow = -1;
    }

    ChartBook book;
};

TEST_F(Categories, ListOnlyExpenseAndRevenueWithTheirGroups)
{
    EXPECT_FALSE(kategorie().gridKategorie.empty());
    for (const accounts::KategorieRow& row : kategorie().gridKategorie)
        EXPECT_TRUE(row.Spalten_Name == "Aufwand" || row.Spalten_Name == "Ertrag") << row.Kat_Code;
    EXPECT_FALSE(kategorie().cbBWA.empty());
    EXPECT_FALSE(kategorie().cbKontenklasse.empty());
    // After the form is shown, no BWA entry is preselected.
    EXPECT_EQ(kategorie().cbBWA_Index, -1);
    // The account dialog still offers every category.
    accounts::TKontoSet& konto = book.chart().Konto();
    // The account dialog for tree 1 still lists "Aktiven" categories in its lookup, although the
    // category grid shows only expense and revenue.
    konto.AktTreeViewID = 1;
    konto.FormShow();
    EXPECT_TRUE(std::any_of(konto.cxlupKategorie_Items.begin(), konto.cxlupKategorie_Items.end(),
                            [](const auto& entry) { return entry.Spalten_Name == "Aktiven"; }));
}

TEST_F(Categories, SavesANewOwnCategoryOnceAndRefusesIncompleteInput)
{
    const int rows = book.rows("Kategorie");
    // A code of 0, and then a missing BWA choice, each give the incomplete message and add no row.
    kategorie().ceKat_Code = 0;
    kategorie().bSaveClick();
    EXPECT_EQ(book.prompts().messages().back(), texts::kIncomplete);
    fillNew(9901);
    kategorie().cbBWA_Index = -1;
    kategorie().bSaveClick();
    EXPECT_EQ(book.prompts().messages().back(), texts::kIncomplete);
    fillNew(9901);
    // rgAE = 1 stores the category as "Ertrag", as the grid row checked below shows.
    kategorie().rgAE = 1;
    book.prompts().clearMessages();
    kategorie().bSaveClick();
    EXPECT_EQ(book.prompts().messages(), QStringList{});
    EXPECT_EQ(book.rows("Kategorie"), rows + 1);
    ASSERT_GE(focus(9901), 0);
    EXPECT_EQ(kategorie().gridKategorie[static_cast<std::size_t>(kategorie().FocusedRow)].Selected, 1);
    EXPECT_EQ(kategorie().gridKategorie[static_cast<std::size_t>(kategorie().FocusedRow)].Spalten_Name, "Ertrag");
    // Saving the same code again is refused with kCodeExists. The code field gets the focus, and
    // the row count stays one up.
    kategorie().bSaveClick();
    EXPECT_EQ(book.prompts().messages().back(), texts::kCodeExists);
    EXPECT_TRUE(kategorie().focusCode);
    EXPECT_EQ(book.rows("Kategorie"), rows + 1);
}

TEST_F(Categories, DeletesOnlyOwnUnusedCategoriesAfterTheConfirmation)
{
    fillNew(9902);
    kategorie().bSaveClick();
    fillNew(9903);
    kategorie().bSaveClick();
    // Account 6600 uses category 9903, so that category counts as in use.
    book.addKonto(6600, QStringLiteral("Werbung"), 3, 9903);
    const int rows = book.rows("Kategorie");

    const struct {
        int code;
        bool answer;       // the confirmation, when it is asked
        QString message;
        bool deleted;
    } cases[] = {
        {305, true, texts::kStandard, false},
        {9903, true, texts::kInUse, false},
        {9902, false, {}, false},
        {9902, true, {}, true},
    };
    // Counts the deletions so far, so each case expects the table to be smaller by exactly that
    // many rows. Only the last case deletes, ending at rows - 1.
    int deletedRows = 0;
    for (const auto& c : cases) {
        book.prompts().clearMessages();
        ASSERT_GE(focus(c.code), 0) << c.code;
        // A confirmation is scripted only when no refusal is expected. Code 305 (a standard
        // category) and 9903 (in use) are refused before any question is asked.
        if (c.message.isEmpty())
            book.prompts().expectQuestion(c.answer, platform::grid::GridDeleteButton::kConfirmation);
        EXPECT_EQ(kategorie().Navigator.click(), c.deleted) << c.code;
        EXPECT_EQ(book.prompts().messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        deletedRows += c.deleted ? 1 : 0;
        EXPECT_EQ(book.rows("Kategorie"), rows - deletedRows);
    }
    // After its deletion, 9902 is no longer in the reloaded grid.
    EXPECT_EQ(focus(9902), -1);
}

TEST_F(Categories, TheWindowShowsTheGrid)
{
    accounts::KategorieDialog dialog(kategorie());
    EXPECT_EQ(dialog.windowTitle(), "Konto-Kategorie");
    EXPECT_EQ(dialog.grid().rowCount(), static_cast<int>(kategorie().gridKategorie.size()));
}

}  // namespace
}  // namespace accountstest
