/*
 * Tests the designer that builds layouts for the BWA and GuV reports. It covers new layouts,
 * categories and accounts added through two selection dialogs, skipping entries a layout already
 * holds, and deletions that take the rows below. It also covers the type switch, renaming, how a
 * layout reaches the period query and the report dataset, and the menu entry. The fixture plays
 * both selection dialogs. Each handler reads `categories` or `accounts` at the moment the designer
 * opens it, selects the matching rows in that list's order, and presses OK. So a test sets the
 * list first and then clicks the matching assign button.
 */
#include "CostBook.h"

#include "accounts/layouts/TGuVDatenDesigner.h"
#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "books/datamodule/ReportTables.h"
#include "closing/Statements.h"
#include "closing/TERQuery.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"

namespace coststest {

using accounts::TGuVDatenDesigner;

// The designer with both selection dialogs played by the test: they select the rows of
// `categories` or `accounts` (by code or number) in that order and press OK.
class LayoutDesignerTest : public CostBook {
public:
    LayoutDesignerTest()
    {
        // Adds a Konto row with number 0. The offered-accounts list in the first test must not
        // contain it.
        execute(QStringLiteral("insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr) "
                               "values (0, 'Betriebsaufwand', 3, 60, 600)"));
        // Scans the dialog rows once per wanted code, so Selected follows the order of
        // `categories` rather than the row order. A code that no row has is skipped silently.
        session().dialogs().bind(designer().GuVBWAKategorie, [this](accounts::TGuVBWAKategorie& dialog) {
            for (int code : categories)
                for (std::size_t i = 0; i < dialog.Rows.size(); ++i)
                    if (dialog.Rows[i].Kat_Code == code)
                        dialog.Selected.push_back(static_cast<int>(i));
            // Cleared here, so a category assignment never leaves an account list from an earlier
            // dialog behind.
            offeredAccounts.clear();
            dialog.bOKClick();
        });
        // Records every account number the dialog offers before selecting, so tests can check what
        // was on offer.
        session().dialogs().bind(designer().GuVBWAKatKonto, [this](accounts::TGuVBWAKatKonto& dialog) {
            offeredAccounts.clear();
            for (const auto& row : dialog.Rows)
                offeredAccounts << QString::number(row.Konto_Nr);
            for (int nr : accounts)
                for (std::size_t i = 0; i < dialog.Rows.size(); ++i)
                    if (dialog.Rows[i].Konto_Nr == nr)
                        dialog.Selected.push_back(static_cast<int>(i));
            dialog.bOKClick();
        });
        // The handlers are bound before the designer is shown, and every test starts with it open.
        designer().FormShow();
    }

    TGuVDatenDesigner& designer() { return session().GuVDatenDesigner(); }
    // The name field is read by the new-layout click, and the first test shows it is emptied
    // afterwards.
    void newLayout(const char* name)
    {
        designer().eAufbauBezeichnung = QString::fromUtf8(name);
        designer().bNeuClick();
    }
    // Finds the row index of the category code and fires the selection handler, which reloads
    // Konten for that category. A code that is not present leaves the focus as it was, but the
    // handler still runs.
    void focusCategory(int code)
    {
        for (std::size_t i = 0; i < designer().Kategorien.size(); ++i)
            if (designer().Kategorien[i].Kategorie_ID == code)
                designer().KategorieFocused = static_cast<int>(i);
        designer().gKategorieTableView1SelectionChanged();
    }
    // A dump of the three layout tables in key order, used to compare the state before and after
    // an action.
    QStringList layoutRows()
    {
        QStringList rows;
        for (const char* sql : {"select ID, Bezeichnung, Type from GuV_BWA_Template order by ID",
                                "select ID, GuV_BWA_Template_ID, Kategorie_ID from Template_Kategorie order by ID",
                                "select ID, Template_Kategorie_ID, Konto_ID, Name from Template_Konto order by ID"})
            rows << rowsOf(QString::fromLatin1(sql));
        return rows;
    }
    QStringList categoryCodes()
    {
        QStringList codes;
        for (const auto& row : designer().Kategorien)
            codes << QString::number(row.Kategorie_ID);
        return codes;
    }
    QStringList accountNumbers()
    {
        QStringList numbers;
        for (const auto& row : designer().Konten)
            numbers << QString::number(row.Konto_ID);
        return numbers;
    }

    // The layout "Monatsbericht" with the categories 305 (holding 4000) and 306.
    void monthlyLayout()
    {
        newLayout("Monatsbericht");
        categories = {305, 306};
        designer().bKat_ZuordnenClick();
        focusCategory(305);
        accounts = {4000};
        designer().bKonto_ZuordnenClick();
    }

    // Read by the category handler at the time the dialog runs.
    std::vector<int> categories;
    std::vector<int> accounts;
    // Filled only by the account dialog handler.
    QStringList offeredAccounts;
};

TEST_F(LayoutDesignerTest, ALayoutTakesCategoriesAndAccountsInSelectionOrder)
{
    // BWA is selected when the designer opens. Before any layout exists, both assign buttons
    // answer with a message and write nothing.
    EXPECT_EQ(designer().rgGuVBWA, TGuVDatenDesigner::BWA);
    // Nothing to add to before a layout and a category are in focus.
    designer().bKat_ZuordnenClick();
    designer().bKonto_ZuordnenClick();
    EXPECT_EQ(prompts().messages(), (QStringList{accounts::kAufbauZuerstText, accounts::kKategorieZuerstText}));
    EXPECT_TRUE(layoutRows().isEmpty());

    newLayout("Monatsbericht");
    ASSERT_EQ(designer().Aufbau.size(), 1u);
    // A layout made while BWA is selected is stored with Type 2 and becomes the selected one.
    EXPECT_EQ(designer().Aufbau[0].Type, 2);
    EXPECT_EQ(designer().SelectedAufbau_ID, designer().Aufbau[0].ID);
    EXPECT_TRUE(designer().eAufbauBezeichnung.isEmpty());

    // Selected as 306, 305, 301 and stored in that order with consecutive IDs, not sorted by code.
    categories = {306, 305, 301};
    designer().bKat_ZuordnenClick();
    EXPECT_EQ(categoryCodes(), (QStringList{"306", "305", "301"}));
    // Consecutive keys in the order of selection.
    EXPECT_EQ(designer().Kategorien[1].ID, designer().Kategorien[0].ID + 1);
    EXPECT_EQ(designer().Kategorien[2].ID, designer().Kategorien[0].ID + 2);

    focusCategory(305);
    accounts = {6000, 4000};
    designer().bKonto_ZuordnenClick();
    EXPECT_EQ(accountNumbers(), (QStringList{"6000", "4000"}));
    // Expense and revenue accounts only, no placeholder rows.
    EXPECT_EQ(offeredAccounts, (QStringList{"3200", "3800", "4000", "4900", "6000", "6510", "6940", "6950"}));

    // Another category shows its own (no) accounts; the first again its two.
    focusCategory(306);
    EXPECT_TRUE(accountNumbers().isEmpty());
    focusCategory(305);
    EXPECT_EQ(accountNumbers(), (QStringList{"6000", "4000"}));
}

// Category 305 is already in the layout, so it is skipped and named in one message, while 303 is
// appended after 306.
TEST_F(LayoutDesignerTest, WhatTheLayoutHoldsIsSkippedAndNamed)
{
    monthlyLayout();
    prompts().clearMessages();

    categories = {305, 303};
    designer().bKat_ZuordnenClick();
    EXPECT_EQ(categoryCodes(), (QStringList{"305", "306", "303"}));
    ASSERT_EQ(prompts().messages().size(), 1);
    EXPECT_TRUE(prompts().lastMessage().startsWith(accounts::kBereitsImAufbauText.arg(QStringLiteral("305 "))));

    // An account already in another category of the layout is not counted twice.
    focusCategory(306);
    accounts = {4000, 6000};
    designer().bKonto_ZuordnenClick();
    EXPECT_EQ(accountNumbers(), QStringList{"6000"});
    EXPECT_EQ(prompts().lastMessage(), accounts::kBereitsImAufbauText.arg(QStringLiteral("4000 Materialaufwand")));
}

TEST_F(LayoutDesignerTest, DeletingALayoutOrCategoryTakesItsRowsBelow)
{
    monthlyLayout();
    focusCategory(306);
    accounts = {6000};
    designer().bKonto_ZuordnenClick();
    // A second layout becomes the selected one, so focus is moved back to row 0, Monatsbericht,
    // before deleting.
    newLayout("Quartal");

    // "Nein" keeps the row.
    designer().AufbauFocused = 0;
    designer().gAufbauDBTableView1SelectionChanged();
    focusCategory(305);
    const QStringList before = layoutRows();
    // The scripted "No" answer makes the category navigator's delete return false and leaves all
    // three tables unchanged.
    prompts().expectQuestion(false, platform::grid::GridDeleteButton::kConfirmation);
    EXPECT_FALSE(designer().KategorieNavigator.click());
    EXPECT_EQ(layoutRows(), before);

    prompts().expectQuestion(true, platform::grid::GridDeleteButton::kConfirmation);
    // "Yes" deletes category 305 together with its account 4000. Category 306 and its 6000 remain.
    EXPECT_TRUE(designer().KategorieNavigator.click());
    EXPECT_EQ(categoryCodes(), QStringList{"306"});
    EXPECT_EQ(accountNumbers(), QStringList{"6000"});
    EXPECT_EQ(rowsOf(QStringLiteral("select Konto_ID from Template_Konto")), QStringList{"6000"});

    prompts().expectQuestion(true, platform::grid::GridDeleteButton::kConfirmation);
    // Deleting the layout removes its category and account rows as well, and the selection moves
    // to the remaining layout, Quartal.
    EXPECT_TRUE(designer().AufbauNavigator.click());
    EXPECT_EQ(rowsOf(QStringLiteral("select Bezeichnung from GuV_BWA_Template")), QStringList{"Quartal"});
    EXPECT_TRUE(rowsOf(QStringLiteral("select * from Template_Kategorie")).isEmpty());
    EXPECT_TRUE(rowsOf(QStringLiteral("select * from Template_Konto")).isEmpty());
    EXPECT_EQ(designer().SelectedAufbau_ID, designer().Aufbau[0].ID);
    // Every question asked was one that the test had scripted.
    EXPECT_TRUE(prompts().unexpected().isEmpty());
}

TEST_F(LayoutDesignerTest, TheTypeSwitchShowsTheOtherLayoutsAndNamesAreEditedInPlace)
{
    newLayout("BWA Monat");
    // GuV shows no layouts yet and nothing is selected (ID 0). A layout made now is stored with
    // Type 1.
    designer().rgGuVBWA = TGuVDatenDesigner::GuV;
    designer().rgGuVBWAPropertiesChange();
    EXPECT_TRUE(designer().Aufbau.empty());
    EXPECT_EQ(designer().SelectedAufbau_ID, 0);
    newLayout("Erfolgsrechnung kurz");
    EXPECT_EQ(rowsOf(QStringLiteral("select Bezeichnung, Type from GuV_BWA_Template order by ID")),
              (QStringList{"BWA Monat|2", "Erfolgsrechnung kurz|1"}));
    designer().rgGuVBWA = TGuVDatenDesigner::BWA;
    designer().rgGuVBWAPropertiesChange();
    ASSERT_EQ(designer().Aufbau.size(), 1u);
    EXPECT_EQ(designer().SelectedAufbau_ID, designer().Aufbau[0].ID);

    // Renaming row 0 writes the new name straight to the Type 2 row.
    designer().renameAufbau(0, QStringLiteral("BWA Monatlich"));
    EXPECT_EQ(rowsOf(QStringLiteral("select Bezeichnung from GuV_BWA_Template where Type = 2")), QStringList{"BWA Monatlich"});
}

TEST_F(LayoutDesignerTest, ABwaLayoutReachesThePeriodQueryAndTheReportDataset)
{
    newLayout("Monatsbericht");
    const int id = designer().SelectedAufbau_ID;
    categories = {305};
    designer().bKat_ZuordnenClick();
    accounts = {4000};
    designer().bKonto_ZuordnenClick();

    closing::TERQuery& query = session().Statements().ERQuery();
    // With BWA set, the period query offers the layout by ID and name.
    query.BWA = true;
    query.FormShow();
    ASSERT_EQ(query.cbGuVBWADatas.size(), 1u);
    EXPECT_EQ(query.cbGuVBWADatas[0].ID, id);
    EXPECT_EQ(query.cbGuVBWADatas[0].Bezeichnung, QStringLiteral("Monatsbericht"));

    // A report row for account 4000 is written by hand. The BWA dataset for the chosen layout is
    // expected to pair it with category 305, giving one row.
    execute(QStringLiteral("insert into Konto_Report (Spalten_Nr, Spalten_Name, Konto_Nr, Name) "
                           "values (3, 'Aufwand', 4000, 'Materialaufwand')"));
    session().DataModule1().Reports().setAufbauID(id);
    const auto bwa = session().Reports().DataSets().open(QStringLiteral("BWA"));
    ASSERT_EQ(bwa.rowCount(), 1u);
    const auto field = [&bwa](const char* name) { return bwa.rows()[0][static_cast<std::size_t>(*bwa.fieldIndex(QString::fromLatin1(name)))]; };
    EXPECT_EQ(field("Kategorie_ID"), platform::db::Value(std::int64_t{305}));
    EXPECT_EQ(field("Konto_Nr"), platform::db::Value(std::int64_t{4000}));
}

TEST_F(LayoutDesignerTest, TheMenuEntryShowsTheDesigner)
{
    bool shown = false;
    // Rebinding the designer dialog records that the menu showed it. canUse is asserted first so a
    // disabled entry fails clearly.
    session().dialogs().bind(designer(), [&shown](TGuVDatenDesigner& dialog) {
        dialog.FormShow();
        shown = true;
    });
    ASSERT_TRUE(session().Form1().canUse(app::MenuEntry::mDatenAufbau));
    session().Form1().click(app::MenuEntry::mDatenAufbau);
    EXPECT_TRUE(shown);
}

}  // namespace coststest
