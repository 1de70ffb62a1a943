/*
 * These tests drive the chart editor through inserts, changes, deletes, drags and refusals on the
 * chart that writeShapes writes, and check Konto after each step. Each test gets an opened book
 * from the fixture, while table-driven cases build their own fresh ChartBook, so one case's edit
 * cannot change the next. A step first scripts the dialogs it may meet, then fires the editor's
 * handler for a tree tag from 1 to 4. Most steps end with expectConsistent, which compares the
 * trees and class lists with a fresh load. K, G and S name the three element kinds the editor
 * selects.
 */
#include "ChartBook.h"

#include "accounts/GroupDialog.h"
#include "books/Messages.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <optional>

namespace accountstest {
namespace {

using accounts::TKontoSet;
namespace texts = accounts::editortexts;
constexpr auto K = ChartElement::Konto;
constexpr auto G = ChartElement::Group;
constexpr auto S = ChartElement::SuperGroup;
// These are the answers to the position dialog. Before places the new element ahead of the
// selected node; at the end appends it to the selected node's sub-list.
constexpr int kBefore = 1;
constexpr int kAtEnd = 2;

class ChartEditing : public testing::Test {
protected:
    ChartEditing()
    {
        book.writeShapes();
        book.open();
    }

    // Returns a script that fills a complete account (number, name and category 101), so the
    // dialog accepts it.
    std::function<void(TKontoSet&)> newKonto(int nr, const QString& name)
    {
        return [nr, name](TKontoSet& dialog) {
            dialog.cxCurrencyEdit1 = nr;
            dialog.cxTextEdit1 = name;
            dialog.eKategorie = 101;
        };
    }

    // The first column of the first row; `nr` binds ":Nr" where the statement has it.
    QString scalar(const QString& sql, std::optional<int> nr = std::nullopt)
    {
        platform::db::Statement select(book.connection(), sql);
        if (nr)
            select.setInt(QStringLiteral("Nr"), *nr);
        select.execute();
        const QString value = select.next() ? select.getString(0) : QStringLiteral("<none>");
        select.close();
        return value;
    }

    // An empty string when nothing has been said yet, so comparisons with a message constant
    // simply fail instead of reading past the end.
    QString lastMessage() { return book.prompts().messages().empty() ? QString() : book.prompts().messages().back(); }

    ChartBook book;
};

TEST_F(ChartEditing, InsertsAtEveryPlaceAndFillsPlaceholders)
{
    const struct {
        const char* name;
        int tag;
        ChartElement typ;
        int nr;
        int position;
        int newNr;
        const char* path;   // where the new element's row lies: "class/super-group/group/account"
        int rowsAdded;
    } cases[] = {
        {"account before an account", 1, K, 1020, kBefore, 1010, "1/1/10/1010", 1},
        {"account at the end of a group", 1, G, 10, kAtEnd, 1030, "1/1/10/1030", 1},
        {"first account fills the group's placeholder", 1, G, 11, kAtEnd, 1060, "1/1/11/1060", 0},
        {"account into a root group", 1, G, 5, kAtEnd, 1210, "1/0/5/1210", 1},
        {"account before a root account", 1, K, 1900, kBefore, 1800, "1/0/0/1800", 1},
        {"group before a root group", 1, G, 5, kBefore, 4, "1/0/4/0", 1},
        {"group at the end of a super-group", 1, S, 1, kAtEnd, 12, "1/1/12/0", 1},
        {"first group takes the super-group's placeholder", 1, S, 2, kAtEnd, 15, "1/2/15/0", 0},
        {"super-group before a super-group", 4, S, 30, kBefore, 29, "4/29/0/0", 1},
    };
    // Every case starts from a fresh book with the same shapes, so the expected paths and row
    // counts refer to the untouched chart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartBook fresh;
        fresh.writeShapes();
        fresh.open();
        const int rowsBefore = fresh.rows("Konto");
        fresh.select(c.tag, c.typ, c.nr);
        fresh.choosePosition(c.position);
        fresh.answerKonto(newKonto(c.newNr, QStringLiteral("Neu")));
        // All four scripts are bound, and each gets the new number. The editor shows only the
        // dialog that the selected element and the position call for: an account dialog for a
        // position inside a group, a group dialog inside a super-group, a super-group dialog
        // beside super-groups.
        fresh.answerGroup(fresh.chart().Group(), QStringLiteral("Neue Gruppe"), c.newNr);
        fresh.answerGroup(fresh.chart().TopGroup(), QStringLiteral("Neue Obergruppe"), c.newNr);
        fresh.editor().InsertInTreeViewClick(c.tag);
        EXPECT_TRUE(fresh.prompts().messages().empty()) << fresh.prompts().messages().join(" / ").toStdString();
        // rowsAdded is 0 where the new element takes an existing placeholder row. For example,
        // group 11 has only its placeholder account, so account 1060 overwrites that row and the
        // count stays the same.
        EXPECT_EQ(fresh.rows("Konto"), rowsBefore + c.rowsAdded);
        // The path splits as class/super-group/group/account. Exactly one Konto row must sit at
        // that place.
        const QStringList path = QString::fromUtf8(c.path).split('/');
        platform::db::Statement select(fresh.connection(), QStringLiteral(
            "select count(*) from Konto where Spalten_Nr = :S and StructA_Nr = :A and StructAB_Nr = :AB "
            "and Konto_Nr = :K"));
        select.setInt("S", path[0].toInt()).setInt("A", path[1].toInt()).setInt("AB", path[2].toInt())
            .setInt("K", path[3].toInt());
        select.execute();
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.getInt(0), 1);
        select.close();
        fresh.expectConsistent();
    }
}

TEST_F(ChartEditing, ANewAccountStartsWithTheCategoryOfItsGroup)
{
    // Accounts 1000 and 1020 of group 10 get category 124. The book is opened again so the editor
    // sees it.
    book.execute("update Konto set Kategorie = 124 where Konto_Nr in (1000, 1020)");
    book.open();
    const struct {
        const char* name;
        ChartElement typ;
        int nr;
        int position;
        int proposed;
    } cases[] = {
        {"before an account of the group", K, 1020, kBefore, 124},
        {"at the end of the group", G, 10, kAtEnd, 124},
        {"into a group without accounts", G, 11, kAtEnd, 0},
    };
    // Each case inserts a new number (1030, 1031, 1032), so no case collides with the one before.
    int newNr = 1030;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        book.select(1, c.typ, c.nr);
        book.choosePosition(c.position);
        int shown = -1;
        book.answerKonto([&](TKontoSet& dialog) {
            shown = dialog.eKategorie;
            dialog.cxCurrencyEdit1 = newNr;
            dialog.cxTextEdit1 = QStringLiteral("Neu");
            // Group 11 has no accounts and proposes 0. The script then sets 101 so the save is
            // accepted, which is the value expected in the table.
            if (dialog.eKategorie == 0)
                dialog.eKategorie = 101;
        });
        book.editor().InsertInTreeViewClick(1);
        EXPECT_EQ(shown, c.proposed);
        EXPECT_EQ(scalar(QStringLiteral("select Kategorie from Konto where Konto_Nr = :Nr"), newNr),
                  QString::number(c.proposed ? c.proposed : 101));
        ++newNr;
    }
    // A change shows the account's own category, whatever its group holds.
    book.select(1, K, 1090);
    int shown = -1;
    book.answerKonto([&](TKontoSet& dialog) { shown = dialog.eKategorie; });
    book.editor().UpdateInTreeViewClick(1);
    EXPECT_EQ(shown, 101);
    book.expectConsistent();
}

TEST_F(ChartEditing, RefusesAnInsertWithoutChangingKonto)
{
    // Taken before the refusals and compared at the end, so none of the refused steps may have
    // touched any row.
    const QStringList rows = book.kontoRows();
    // No tree clicked yet.
    book.editor().InsertInTreeViewClick(1);
    EXPECT_EQ(lastMessage(), texts::kSelectElement);
    // The menu of another tree.
    book.select(1, K, 1000);
    // Tree 1 was clicked, but the insert comes from tree 2's menu.
    book.editor().InsertInTreeViewClick(2);
    EXPECT_EQ(lastMessage(), texts::kWrongTree);
    // No node selected.
    book.editor().tree(1).Selected = nullptr;
    book.editor().InsertInTreeViewClick(1);
    EXPECT_EQ(lastMessage(), texts::kSelectNode);
    // An account has no sub-list: the position dialog does not offer one, and a choice of it is refused.
    book.select(1, K, 1000);
    // Starts as true, so a false afterwards shows the dialog really reported the sub-list choice
    // as disabled.
    bool subListOffered = true;
    book.session().dialogs().bind(book.chart().InsertInTree(), [&](accounts::TInsertInTree& dialog) {
        subListOffered = dialog.cxButton2_Enabled;
        dialog.EinfuegePosition(kAtEnd);
    });
    book.editor().InsertInTreeViewClick(1);
    EXPECT_FALSE(subListOffered);
    EXPECT_EQ(lastMessage(), texts::kNoSubLevel);
    // A number any row of Konto holds, whatever its class.
    book.select(3, G, 40);
    // 2000 is an account of class 2, yet inserting it into class 3 is refused. Account numbers are
    // unique across all classes.
    book.answerKonto(newKonto(2000, QStringLiteral("Doppelt")));
    book.editor().InsertInTreeViewClick(3);
    EXPECT_EQ(lastMessage(), accounts::dialogtexts::kKontoNrTaken);
    EXPECT_EQ(book.chart().Konto().cxCurrencyEdit1, 0) << "the refused number is reset";
    // A group number used in the same super-group.
    book.select(1, S, 1);
    // Group 11 already exists under super-group 1.
    book.answerGroup(book.chart().Group(), QStringLiteral("Doppelt"), 11);
    book.editor().InsertInTreeViewClick(1);
    EXPECT_EQ(lastMessage(), accounts::dialogtexts::kGroupNrTaken);
    // A super-group number used in another class.
    book.select(4, S, 30);
    book.choosePosition(kBefore);
    // 26 is the super-group number of class 2, so it cannot be used in class 4.
    book.answerGroup(book.chart().TopGroup(), QStringLiteral("Doppelt"), 26);
    book.editor().InsertInTreeViewClick(4);
    EXPECT_EQ(lastMessage(), accounts::dialogtexts::kGroupNrTaken);
    // A cancelled dialog.
    book.select(1, S, 1);
    book.choosePosition(kAtEnd);
    book.cancelGroup(book.chart().Group());
    // Cleared so that an empty list proves the cancelled dialog ended without any message.
    book.prompts().clearMessages();
    book.editor().InsertInTreeViewClick(1);
    EXPECT_TRUE(book.prompts().messages().empty());
    EXPECT_EQ(book.kontoRows(), rows);
    book.expectConsistent();
}

TEST_F(ChartEditing, NumberedChartStopsBeforeTheDialogWhenNoNumberIsFree)
{
    // Settings chart(2) select the numbered chart. Accounts 11004 and 11005 are adjacent, so no
    // number is free before 11005, and the editor stops before showing the account dialog.
    ChartBook numbered(testsupport::SettingsRow().chart(2));
    numbered.row(1, 1, QStringLiteral("Umlauf"), 10, QStringLiteral("Geld"), 11004, QStringLiteral("Kasse"));
    numbered.row(1, 1, QStringLiteral("Umlauf"), 10, QStringLiteral("Geld"), 11005, QStringLiteral("Bank"));
    numbered.open();
    const QStringList rows = numbered.kontoRows();
    numbered.select(1, K, 11005);
    numbered.choosePosition(kBefore);
    bool shown = false;
    numbered.answerKonto([&](TKontoSet&) { shown = true; });
    numbered.editor().InsertInTreeViewClick(1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(numbered.prompts().messages().back(), books::numbering::kNoKontoHere);
    // At the end of the group the dialog shows the range and refuses a number outside it.
    numbered.choosePosition(kAtEnd);
    numbered.select(1, G, 10);
    QString range;
    numbered.answerKonto([&](TKontoSet& dialog) {
        range = dialog.cxTextEdit2 + ".." + dialog.cxTextEdit3;
        dialog.cxCurrencyEdit1 = 11100;
        dialog.cxTextEdit1 = QStringLiteral("Zu gross");
        dialog.eKategorie = 101;
    });
    numbered.editor().InsertInTreeViewClick(1);
    // The free range runs from one past the last account, 11005, up to 11099. Entering 11100 falls
    // outside it and is refused without a write.
    EXPECT_EQ(range, "11006..11099");
    EXPECT_EQ(numbered.prompts().messages().back(), accounts::dialogtexts::kOutOfRange);
    EXPECT_EQ(numbered.kontoRows(), rows);
    // A number inside the range is written into the group.
    numbered.answerKonto([](TKontoSet& dialog) {
        dialog.cxCurrencyEdit1 = 11099;
        dialog.cxTextEdit1 = QStringLiteral("Post");
        dialog.eKategorie = 101;
    });
    numbered.editor().InsertInTreeViewClick(1);
    // The new account shows as the last label, four spaces deep under super-group and group.
    EXPECT_EQ(numbered.labels(1).last(), "    11099 Post");
    numbered.expectConsistent();
}

TEST_F(ChartEditing, ChangesNamesOfTheRightRowsOnly)
{
    // A group 5 inside a super-group, beside the root group 5.
    book.row(1, 2, QStringLiteral("Anlagevermögen"), 5, QStringLiteral("Maschinen"), 1500, QStringLiteral("Anlage"));
    book.open();
    // The depth-first search meets the root group 5 before the one inside super-group 2.
    book.select(1, G, 5);   // the root group comes first
    book.answerGroup(book.chart().Group(), QStringLiteral("Warenlager"), 0);
    book.editor().UpdateInTreeViewClick(1);
    EXPECT_EQ(scalar("select StructAB_Name from Konto where StructA_Nr = 0 and StructAB_Nr = 5"), "Warenlager");
    EXPECT_EQ(scalar("select StructAB_Name from Konto where StructA_Nr = 2 and StructAB_Nr = 5"), "Maschinen");

    book.select(1, S, 1);
    book.answerGroup(book.chart().TopGroup(), QStringLiteral("Kurzfristige Aktiven"), 0);
    book.editor().UpdateInTreeViewClick(1);
    // Super-group 1 covers 1000, 1020 and 1090 plus the placeholder row of group 11, so all four
    // rows carry the new name.
    EXPECT_EQ(scalar("select count(*) from Konto where StructA_Nr = 1 and StructA_Name = 'Kurzfristige Aktiven'"),
              "4") << "accounts and placeholder rows alike";
    book.expectConsistent();
}

TEST_F(ChartEditing, ChangingAnAccountKeepsItsKeyCurrencyAndNumber)
{
    // Account 4000 gets cost key 7, currency EUR and the transit flag, so the test can check that
    // a name change keeps them.
    book.execute("insert into KostenVerteilung (KostenVerteilungs_Nr, Bezeichnung) values (7, 'Fläche')");
    book.execute("update Konto set KostenVerteilungs_Nr = 7, Fremdwaehrung = 'EUR', Kurs_Konto = 'e', "
                 "TransitKonto = 1 where Konto_Nr = 4000");
    book.open();
    book.select(3, K, 4000);
    int offeredKey = -2;
    book.answerKonto([&](TKontoSet& dialog) {
        offeredKey = dialog.cbKostenVerteilung;
        EXPECT_FALSE(dialog.cxComboBox1_Enabled) << "the currency is read-only";
        dialog.cxTextEdit1 = QStringLiteral("Rohmaterial");
        dialog.eKennzahl = QStringLiteral("3015");   // listed for the effective VAT statement
        // The currency box is disabled, so this USD has no effect and EUR stays.
        dialog.cxComboBox1 = QStringLiteral("USD");
    });
    // The key figure is added after the script is bound but before the click, so it exists when
    // the change is saved.
    book.execute("insert into KennziffernInfos (Kennzahl, Bezeichnung, Gruppe) values ('3015', 'Test', 'X')");
    book.editor().UpdateInTreeViewClick(3);
    EXPECT_TRUE(book.prompts().messages().empty()) << book.prompts().messages().join(" / ").toStdString();
    // The dialog offered key 0, yet the row still holds key 7 after the change.
    EXPECT_EQ(offeredKey, 0);
    EXPECT_EQ(scalar("select Name || '|' || Kennzahl || '|' || KostenVerteilungs_Nr || '|' || Fremdwaehrung || '|' "
                     "|| TransitKonto from Konto where Konto_Nr = 4000"),
              "Rohmaterial|3015|7|EUR|1");
    EXPECT_EQ(book.find(3, K, 4000)->label(), "4000 Rohmaterial (Kennzahl:3015)");
    book.expectConsistent();
}

TEST_F(ChartEditing, ProtectedElementsCanBeNeitherChangedNorDeleted)
{
    // Setting Kurs_Konto to 'WKGewinn' makes 1090 an element that may be neither changed nor
    // deleted.
    book.execute("update Konto set Kurs_Konto = 'WKGewinn' where Konto_Nr = 1090");
    book.open();
    const QStringList rows = book.kontoRows();
    book.select(1, K, 1090);
    book.editor().UpdateInTreeViewClick(1);
    EXPECT_EQ(lastMessage(), texts::kNoChange);
    book.editor().DeleteInTreeViewClick(1);
    EXPECT_EQ(lastMessage(), texts::kNoDelete);
    EXPECT_EQ(book.kontoRows(), rows);
}

TEST_F(ChartEditing, DeletesEveryShapeWithItsPlaceholder)
{
    const struct {
        const char* name;
        int tag;
        ChartElement typ;
        int nr;
        const char* remaining;   // the rows of the place afterwards, "super-group/group/account name"
        const char* where;
    } cases[] = {
        {"account with a sibling", 1, K, 1000, "1/10/1020 Bank", "StructA_Nr = 1 and StructAB_Nr = 10"},
        {"direct account beside groups", 1, K, 1090, "", "StructA_Nr = 1 and StructAB_Nr = 0"},
        {"last account of a root group", 1, K, 1200, "0/5/0 e ", "StructAB_Nr = 5"},
        {"last account of a group", 4, K, 3000, "30/30/0 e ", "StructA_Nr = 30"},
        {"empty group beside others", 1, G, 11, "", "StructAB_Nr = 11"},
        {"empty super-group", 1, S, 2, "", "StructA_Nr = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartBook fresh;
        fresh.writeShapes();
        // Accounts 1200 and 3000 get a zero balance and non-default values. The deletable last
        // accounts can then be checked for a placeholder row that does not inherit those values.
        fresh.execute("update Konto set Saldo = 0, Vorjahres_Saldo = 12.50, Fremdwaehrung = 'EUR', "
                      "Budget_Setted = 1 where Konto_Nr in (1200, 3000)");
        fresh.open();
        fresh.select(c.tag, c.typ, c.nr);
        fresh.editor().DeleteInTreeViewClick(c.tag);
        EXPECT_TRUE(fresh.prompts().messages().empty()) << fresh.prompts().messages().join(" / ").toStdString();
        platform::db::Statement select(fresh.connection(), QStringLiteral(
            "select StructA_Nr || '/' || StructAB_Nr || '/' || Konto_Nr || ' ' || Name from Konto where Spalten_Nr = :S and ")
            + QString::fromUtf8(c.where));
        select.setInt("S", c.tag);
        select.execute();
        QStringList remaining;
        while (select.next())
            remaining << select.getString(0);
        // An empty remaining string means the place has no rows left. A trailing "0 e " names the
        // placeholder row left behind.
        EXPECT_EQ(remaining.join(','), QString::fromUtf8(c.remaining));
        fresh.expectConsistent();
    }
    // A placeholder starts with the defaults of a fresh row.
    book.execute("update Konto set Vorjahres_Saldo = 12.50, Fremdwaehrung = 'EUR', Budget_Setted = 1, "
                 "Kennzahl = '400', MwSt_Satz = 'I81' where Konto_Nr = 1200");
    book.open();
    book.select(1, K, 1200);
    book.editor().DeleteInTreeViewClick(1);
    // The placeholder carries fresh defaults, not the deleted row's previous-year balance,
    // currency, budget flag, key figure, VAT rate or category.
    EXPECT_EQ(scalar("select Vorjahres_Saldo || '|' || Fremdwaehrung || '|' || Budget_Setted || '|' || Kennzahl || '|' "
                     "|| MwSt_Satz || '|' || Kategorie from Konto where StructAB_Nr = 5"),
              "0.00|e|0|0||0");
}

TEST_F(ChartEditing, TheOnlyGroupOfASuperGroupLeavesItsPlaceholder)
{
    // Deleting the account first leaves group 30 holding only its placeholder. Deleting that group
    // then leaves the super-group placeholder 30/0/e/0.
    book.select(4, K, 3000);
    book.editor().DeleteInTreeViewClick(4);
    book.select(4, G, 30);
    book.editor().DeleteInTreeViewClick(4);
    EXPECT_EQ(scalar("select StructA_Nr || '/' || StructAB_Nr || '/' || StructAB_Name || '/' || Konto_Nr "
                     "from Konto where Spalten_Nr = 4"),
              "30/0/e/0");
    EXPECT_EQ(book.labels(4), QStringList{"Ertrag"});
    book.expectConsistent();
}

TEST_F(ChartEditing, RefusesADeletionWithoutChangingKonto)
{
    // A KontoPosition row for 1020 counts as a posting, so 1020 cannot be deleted.
    book.execute("insert into KontoPosition (Konto_Nr) values (1020)");
    const QStringList rows = book.kontoRows();
    const struct {
        int tag;
        ChartElement typ;
        int nr;
        QString message;
    } cases[] = {
        {1, S, 1, texts::kNotEmpty},
        {1, G, 10, texts::kNotEmpty},
        {2, K, 2000, texts::kNoDelete},        // the collective creditor account
        {1, K, 1020, texts::kHasPostings},
    };
    for (const auto& c : cases) {
        book.select(c.tag, c.typ, c.nr);
        book.editor().DeleteInTreeViewClick(c.tag);
        EXPECT_EQ(lastMessage(), c.message) << c.nr;
    }
    // The only node of a tree.
    book.execute("delete from Konto where Spalten_Nr = 3");
    // Class 3 is rebuilt with a single account, so deleting it would leave the tree empty.
    book.row(3, 0, "e", 0, "e", 4000, QStringLiteral("Materialaufwand"));
    book.open();
    book.select(3, K, 4000);
    book.editor().DeleteInTreeViewClick(3);
    EXPECT_EQ(lastMessage(), texts::kLastElement);
    // The Delete key of another tree than the one clicked.
    book.select(1, K, 1000);
    // Key 46 is sent to tree 2 while tree 1 is the clicked one.
    book.editor().cxTreeViewKeyDown(2, 46);
    EXPECT_EQ(lastMessage(), texts::kWrongTree);
    // The first seven rows, ordered by class, are the seven rows of class 1. Class 3 was rebuilt,
    // so only class 1 is compared.
    EXPECT_EQ(book.kontoRows().mid(0, 7), rows.mid(0, 7)) << "assets unchanged";
}

TEST_F(ChartEditing, TheDeleteKeyDeletesTheSelectedElement)
{
    book.select(1, K, 1000);
    book.editor().cxTreeViewKeyDown(1, 46);
    EXPECT_EQ(book.find(1, K, 1000), nullptr);
    // KeyAction is false again once the Delete key has been handled.
    EXPECT_FALSE(book.editor().KeyAction);
    book.expectConsistent();
}

// Account 1200 is the only account of root group 5, and group 11 holds only a placeholder. Moving
// 1200 keeps its row, including the previous-year balance and key figure. It replaces group 11's
// placeholder and leaves a new placeholder in group 5.
TEST_F(ChartEditing, MovesAZeroBalanceAccountOntoAGroupKeepingItsRow)
{
    book.execute("update Konto set Vorjahres_Saldo = 99.00, Kennzahl = '200' where Konto_Nr = 1200");
    book.open();
    book.select(1, K, 1200);
    book.editor().cxTreeViewStartDrag(1);
    accounts::ChartNode* target = book.find(1, G, 11);
    ASSERT_TRUE(book.editor().cxTreeViewDragOver(1, target));
    book.editor().cxTreeViewDragDrop(1, target);
    EXPECT_EQ(scalar("select StructA_Nr || '/' || StructAB_Nr || '/' || Vorjahres_Saldo || '/' || Kennzahl "
                     "from Konto where Konto_Nr = 1200"),
              "1/11/99.00/200");
    EXPECT_EQ(scalar("select count(*) from Konto where StructAB_Nr = 11 and Konto_Nr = 0"), "0");
    EXPECT_EQ(scalar("select Konto_Nr || Name from Konto where StructA_Nr = 0 and StructAB_Nr = 5"), "0e ");
    book.expectConsistent();

    // Into a group with accounts, it takes its place by number.
    book.select(1, K, 1090);
    book.editor().cxTreeViewStartDrag(1);
    book.editor().cxTreeViewDragDrop(1, book.find(1, G, 10));
    // Dropped onto group 10, account 1090 is placed after 1020 by its number, ahead of group 11.
    EXPECT_EQ(book.labels(1).mid(3, 5), (QStringList{"  10 Flüssige Mittel", "    1000 Kasse", "    1020 Bank",
                                                     "    1090 Transfer", "  11 Wertschriften"}));
    book.expectConsistent();
}

TEST_F(ChartEditing, RefusesToMoveWhatIsNotAZeroBalanceAccountOntoAGroupOfItsTree)
{
    // A balance of 10.00 on 1000 makes it ineligible for a move.
    book.execute("update Konto set Saldo = 10.00 where Konto_Nr = 1000");
    book.open();
    const QStringList rows = book.kontoRows();
    book.select(1, K, 1000);
    book.editor().cxTreeViewStartDrag(1);
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(1, book.find(1, G, 11))) << "balance";
    book.select(1, K, 1020);
    book.editor().cxTreeViewStartDrag(1);
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(1, book.find(1, S, 2))) << "super-group";
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(1, book.find(1, K, 1090))) << "account";
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(4, book.find(4, G, 30))) << "other tree";
    book.select(1, G, 10);
    book.editor().cxTreeViewStartDrag(1);
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(1, book.find(1, G, 11))) << "group";
    // A drop after a refused drag-over must leave every row as it was.
    book.editor().cxTreeViewDragDrop(1, book.find(1, G, 11));
    EXPECT_EQ(book.kontoRows(), rows);
}

TEST_F(ChartEditing, ADatabaseErrorChangesNothing)
{
    const QStringList rows = book.kontoRows();
    const QStringList trees = book.trees();
    // With writes to Konto refused, each of the four edits (insert, delete, rename, move) must
    // report a database error. The table and the in-memory trees must stay unchanged.
    book.refuseWrites();
    book.select(1, G, 10);
    book.choosePosition(kAtEnd);
    book.answerKonto(newKonto(1030, QStringLiteral("Neu")));
    book.editor().InsertInTreeViewClick(1);
    book.select(1, K, 1200);
    book.editor().DeleteInTreeViewClick(1);
    book.select(1, S, 1);
    book.answerGroup(book.chart().TopGroup(), QStringLiteral("Umbenannt"), 0);
    book.editor().UpdateInTreeViewClick(1);
    book.select(1, K, 1020);
    book.editor().cxTreeViewStartDrag(1);
    book.editor().cxTreeViewDragDrop(1, book.find(1, G, 11));
    // One message per edit. Four messages show that each failure is reported once.
    ASSERT_EQ(book.prompts().messages().size(), 4);
    for (const QString& message : book.prompts().messages())
        EXPECT_TRUE(message.startsWith(books::messages::kDbError)) << message.toStdString();
    book.allowWrites();
    EXPECT_EQ(book.kontoRows(), rows);
    EXPECT_EQ(book.trees(), trees);
    book.expectConsistent();
}

}  // namespace
}  // namespace accountstest
