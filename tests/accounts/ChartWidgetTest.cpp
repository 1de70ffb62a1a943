/*
 * Drives the Qt dialogs of the chart editor with simulated mouse and key events and checks that
 * each widget hands its input to the logic object behind it. Those objects are the editor,
 * TKontoSet, TGroup1 and TInsertInTree. The logic object is prepared (flags, tree tag, node data)
 * and `FormShow` is run before the dialog is constructed, because the dialog reads that state when
 * it is built. Modal dialogs opened by the logic are intercepted through
 * `session().dialogs().bind`, whose handler runs in place of the window.
 */
#include "ChartBook.h"

#include "accounts/ui/ChartTreeWidget.h"
#include "accounts/ui/GroupDialogWidget.h"
#include "accounts/ui/InsertPositionDialog.h"
#include "accounts/ui/KontoDialog.h"
#include "accounts/ui/KontoPlanDialog.h"
#include "platform/ui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace accountstest {
namespace {

using accounts::ChartTreeWidget;
constexpr auto K = ChartElement::Konto;

// The editor over the chart of `writeShapes`, shown.
class KontoPlanWindow : public testing::Test {
protected:
    // The window must be exposed before `visualItemRect` yields real positions for the simulated
    // clicks.
    void SetUp() override
    {
        book.writeShapes();
        book.open();
        // The dialog wraps the book's editor, so its tree widgets and the editor share selection,
        // current tree and node data.
        dialog = std::make_unique<accounts::KontoPlanDialog>(book.editor());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    ChartBook book;
    std::unique_ptr<accounts::KontoPlanDialog> dialog;
};

TEST_F(KontoPlanWindow, ShowsTheTreesOnTwoPagesAndPassesMenuKeysAndDrops)
{
    accounts::KontoPlanDialog& dialog = *this->dialog;
    ASSERT_EQ(dialog.pages().count(), 2);
    EXPECT_EQ(dialog.pages().tabText(0), "Bilanz - Aktiven/Passiven");
    EXPECT_EQ(dialog.pages().tabText(1), "Erfolgsrechnung - Aufwand/Ertrag");
    ChartTreeWidget& assets = dialog.treeWidget(1);
    // Tree 1 has four top-level entries ("1900 Durchlauf", "5 Lager", "Umlaufvermögen",
    // "Anlagevermögen"), and index 2, the super group with children, starts expanded.
    EXPECT_EQ(assets.topLevelItemCount(), 4);
    EXPECT_TRUE(assets.topLevelItem(2)->isExpanded());
    EXPECT_FALSE(assets.topLevelItem(0)->icon(0).isNull());

    // Each tree's pop-up items carry its number.
    for (int tag = 1; tag <= 4; ++tag) {
        QStringList captions;
        for (QAction* action : dialog.treeWidget(tag).popupActions()) {
            captions << action->text();
            EXPECT_EQ(action->data().toInt(), tag);
        }
        EXPECT_EQ(captions, (QStringList{"Element hinzufügen", "Element ändern", "Element löschen"}));
    }

    // A click makes a tree current; another tree's menu is refused.
    QTreeWidgetItem* kasse = assets.itemOf(book.find(1, K, 1000));
    ASSERT_NE(kasse, nullptr);
    assets.setCurrentItem(kasse);
    // The left click makes tree 1 the editor's current tree and its node the selected one.
    QTest::mouseClick(assets.viewport(), Qt::LeftButton, {}, assets.visualItemRect(kasse).center());
    EXPECT_EQ(book.editor().AktTreeView, &book.editor().tree(1));
    EXPECT_EQ(book.editor().tree(1).Selected, book.find(1, K, 1000));
    // The delete item of tree 2, triggered while tree 1 is current, is refused with `kWrongTree`
    // instead of acting on the wrong tree.
    dialog.treeWidget(2).popupActions().at(2)->trigger();
    EXPECT_EQ(book.prompts().messages().back(), accounts::editortexts::kWrongTree);

    // The Delete key deletes the selected account, and the tree shows it.
    assets.setFocus();
    // Deleting 1000 leaves group 10 with only 1020, so the widget's group item has exactly one
    // child.
    QTest::keyClick(&assets, Qt::Key_Delete);
    EXPECT_EQ(book.find(1, K, 1000), nullptr);
    EXPECT_EQ(assets.itemOf(book.find(1, K, 1020))->parent()->childCount(), 1);

    // A drop is accepted on a group only.
    book.select(1, K, 1020);
    // With 1020 selected and dragged from tree 1, group 11 accepts the drop and account 1090 does
    // not.
    book.editor().cxTreeViewStartDrag(1);
    EXPECT_TRUE(book.editor().cxTreeViewDragOver(1, book.find(1, ChartElement::Group, 11)));
    EXPECT_FALSE(book.editor().cxTreeViewDragOver(1, book.find(1, K, 1090)));
    EXPECT_TRUE(assets.dragEnabled());
    EXPECT_TRUE(assets.acceptDrops());

    // Closing runs the editor's closing.
    book.shell().page = QStringLiteral("Bilanz");
    // `reject` runs `FormClose`, which maps the recorded "Bilanz" page to its command.
    dialog.reject();
    EXPECT_EQ(book.shell().commands, std::vector<books::Command>{books::Command::sbBilanzClick});
}

TEST_F(KontoPlanWindow, ARightClickedRowIsWhatThePopUpMenuActsOn)
{
    // Without a context menu the right click only selects, so the test can trigger the delete item
    // itself and check that it hits the right-clicked row.
    ChartTreeWidget& assets = dialog->treeWidget(1);
    // The menu itself would wait for a choice; the test chooses its item directly.
    assets.setContextMenuPolicy(Qt::NoContextMenu);
    QTreeWidgetItem* bank = assets.itemOf(book.find(1, K, 1020));
    ASSERT_NE(bank, nullptr);
    QTest::mouseClick(assets.viewport(), Qt::RightButton, {}, assets.visualItemRect(bank).center());
    EXPECT_EQ(book.editor().AktTreeView, &book.editor().tree(1)) << "no left click came first";
    assets.popupActions().at(2)->trigger();   // "Element löschen"
    EXPECT_TRUE(book.prompts().messages().empty()) << book.prompts().messages().join(" / ").toStdString();
    // Only 1020 is gone; 1000 survives and no prompt was raised.
    EXPECT_EQ(book.find(1, K, 1020), nullptr);
    EXPECT_NE(book.find(1, K, 1000), nullptr);
}

TEST(KontoWindow, ShowsTheControlsTheRulesOffer)
{
    // The settings row enables foreign currencies, so "Fremdwährung" is shown and
    // "Kostenverteilung" stays hidden.
    ChartBook book(testsupport::SettingsRow().foreignCurrencies());
    book.open();
    accounts::TKontoSet& konto = book.chart().Konto();
    konto.InsertFlag = true;
    konto.AktTreeViewID = 1;
    konto.FormShow();
    accounts::KontoDialog dialog(konto);
    dialog.show();
    auto visibleLabel = [&](const QString& text) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text)
                return label->isVisible();
        return false;
    };
    EXPECT_TRUE(visibleLabel("Fremdwährung"));
    EXPECT_FALSE(visibleLabel("Kostenverteilung"));
    EXPECT_EQ(dialog.windowTitle(), "Konto");
    // The VAT codes show their description; choosing one hands the bare code back.
    auto* codes = dialog.findChild<QComboBox*>(QStringLiteral("lupMwStNr"));
    ASSERT_TRUE(codes);
    // The entry is found by its bare code in the item data, while its text is the code, two spaces
    // and the description.
    const int u81n = codes->findData(QStringLiteral("U81N"));
    ASSERT_GT(u81n, 0);
    EXPECT_EQ(codes->itemText(u81n), QStringLiteral("U81N  Umsatzsteuer Normalsatz 8.1 % (exkl.)"));
    codes->setCurrentIndex(u81n);
    EXPECT_EQ(konto.lupMwStNr, QStringLiteral("U81N"));
}

// A double-click on an account opens it in the account dialog, as "Element ändern" does; one on a
// group opens no dialog.
TEST_F(KontoPlanWindow, ADoubleClickOnAnAccountOpensIt)
{
    ChartTreeWidget& assets = dialog->treeWidget(1);
    int shownNr = 0;
    int shown = 0;
    // The handler stands in for the account dialog. It counts openings and records the number only
    // when the dialog was opened for updating (-1 otherwise), then closes via `cxButton2Click`.
    book.session().dialogs().bind(book.chart().Konto(), [&](accounts::TKontoSet& konto) {
        ++shown;
        shownNr = konto.UpdateFlag ? konto.cxCurrencyEdit1 : -1;
        konto.cxButton2Click();
    });
    // As the window system delivers it: a click, then the second press as a double-click.
    const auto doubleClick = [&assets](QTreeWidgetItem* item) {
        const QPoint at = assets.visualItemRect(item).center();
        QTest::mouseClick(assets.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(assets.viewport(), Qt::LeftButton, {}, at);
    };
    QTreeWidgetItem* bank = assets.itemOf(book.find(1, K, 1020));
    ASSERT_NE(bank, nullptr);
    doubleClick(bank);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownNr, 1020);

    QTreeWidgetItem* group = assets.itemOf(book.find(1, ChartElement::Group, 11));
    ASSERT_NE(group, nullptr);
    // A double-click on group 11 opens nothing, leaving the count at 1, and raises no prompt.
    doubleClick(group);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(book.prompts().messages().empty()) << book.prompts().messages().join(" / ").toStdString();
}

// The account dialog shows the account's figure in the list, follows a figure typed into the
// number field, and keeps the code its tree shows in the greyed "MwSt-Code".
TEST(KontoWindow, ShowsTheAccountsFigureAndCode)
{
    // Both runs set `UStFrei` after `open` but before `FormShow`, since the dialog reads it when
    // built. Each mode uses figures valid for it, 303/220 with codes and 331/321 without.
    for (const bool ustFrei : {false, true}) {
        SCOPED_TRACE(ustFrei ? "without VAT codes" : "with VAT codes");
        ChartBook book;
        book.open();
        book.session().State().UStFrei = ustFrei;
        accounts::TKontoSet& konto = book.chart().Konto();
        konto.InsertFlag = false;
        konto.UpdateFlag = true;
        konto.AktTreeViewID = 4;
        konto.UpdateNodeData.Nr = 3400;
        konto.UpdateNodeData.Name = QStringLiteral("Dienstleistungen");
        konto.UpdateNodeData.Kennzahl = ustFrei ? QStringLiteral("331") : QStringLiteral("303");
        konto.UpdateNodeData.MwSt_Code = QStringLiteral("U81");
        konto.UpdateNodeData.Kategorie = 303;
        konto.FormShow();
        accounts::KontoDialog dialog(konto);
        dialog.show();
        auto* figures = dialog.findChild<QComboBox*>(QStringLiteral("cxlupKennziffer"));
        auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("eKennzahl"));
        auto* code = dialog.findChild<QComboBox*>(QStringLiteral("lupMwStNr"));
        ASSERT_TRUE(figures && number && code);
        EXPECT_TRUE(figures->currentText().startsWith(konto.UpdateNodeData.Kennzahl + ' ')) << figures->currentText().toStdString();

        const QString typed = ustFrei ? QStringLiteral("321") : QStringLiteral("220");
        number->clear();
        QTest::keyClicks(number, typed);
        EXPECT_TRUE(figures->currentText().startsWith(typed + ' ')) << figures->currentText().toStdString();
        // Appending "9" gives "2209" or "3219", figures absent from the list, so the list shows no
        // selection.
        QTest::keyClicks(number, QStringLiteral("9"));
        EXPECT_EQ(figures->currentIndex(), -1) << "no figure of the list";

        EXPECT_EQ(code->currentData().toString(), QStringLiteral("U81"));
        // The code stays "U81" in both modes; only its list is greyed out when `UStFrei` is set.
        EXPECT_EQ(code->isEnabled(), !ustFrei);
    }
}

// "Konto-Kategorie" and the number beside it always show one category: a code typed into the
// list chooses its category, one typed into the number moves the list (to none for a code the list
// lacks), and OK keeps what both show.
TEST(KontoWindow, TheCategoryListAndItsNumberAgree)
{
    ChartBook book;
    book.open();
    accounts::TKontoSet& konto = book.chart().Konto();
    konto.InsertFlag = false;
    konto.UpdateFlag = true;
    konto.AktTreeViewID = 4;
    konto.UpdateNodeData.Nr = 3200;
    konto.UpdateNodeData.Name = QStringLiteral("Handelserlöse");
    konto.UpdateNodeData.Kategorie = 302;
    konto.FormShow();
    accounts::KontoDialog dialog(konto);
    dialog.show();
    // The window must be active so that focus and the Tab key reach the combo box.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cxlupKategorie"));
    auto* number = dialog.findChild<QSpinBox*>(QStringLiteral("eKategorie"));
    ASSERT_TRUE(list && number);
    EXPECT_EQ(list->currentText(), QStringLiteral("Handelserlöse (302)"));

    list->setFocus();
    // Typing "303" into the editable list only commits on leaving it with Tab. The category is
    // then chosen and the spin box set to 303.
    QTest::keyClicks(list, QStringLiteral("303"));
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(list->currentText(), QStringLiteral("Dienstleistungserlöse (303)"));
    EXPECT_EQ(number->value(), 303);

    number->setFocus();
    // Selecting all makes the typed "301" replace 303 rather than append to it.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("301"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Produktionserlöse (301)"));
    // "3019" has no category, so the list clears; Backspace restores 301 and its entry.
    QTest::keyClicks(number, QStringLiteral("9"));
    EXPECT_EQ(list->currentIndex(), -1) << "no category of the list";
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(list->currentText(), QStringLiteral("Produktionserlöse (301)"));
    konto.OKClick();
    EXPECT_TRUE(konto.Ok_Clicked);
    EXPECT_EQ(konto.KontoDlgResult.Element_Kategorie, 301);
}

TEST(GroupAndPositionWindows, PassNameNumberAndChoiceToTheirLogic)
{
    ChartBook book;
    accounts::TGroup1& group = book.chart().Group();
    group.InsertFlag = true;
    group.FormShow();
    // With these two fields set to "1" and "9", the number 12 is refused with `kOutOfRange` and
    // reset to 0, while 4 is accepted.
    group.cxTextEdit2 = QStringLiteral("1");
    group.cxTextEdit3 = QStringLiteral("9");
    {
        accounts::GroupDialogWidget dialog(group);
        EXPECT_EQ(dialog.windowTitle(), "Kontengruppe");
        auto* name = dialog.findChild<QLineEdit*>();
        auto* number = dialog.findChild<QSpinBox*>();
        ASSERT_TRUE(name && number);
        QTest::keyClicks(name, "Bank");
        number->setValue(12);
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK")
                ok = button;
        ASSERT_NE(ok, nullptr);
        ok->click();
        EXPECT_EQ(book.prompts().messages().back(), accounts::dialogtexts::kOutOfRange);
        EXPECT_EQ(number->value(), 0) << "the refused number is shown reset";
        number->setValue(4);
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(group.GroupDlgResult.Element_Name, "Bank");
    EXPECT_EQ(group.GroupDlgResult.Result_Nr, 4);
    EXPECT_FALSE(group.GroupDlgClosed);

    accounts::TInsertInTree& position = book.chart().InsertInTree();
    // Called with false, as for an account, the form hides the sub-list button. Called with true,
    // choosing "Ans Ende der Subliste" sets `An_SubList` and clears `Vor_AktNode`.
    position.FormShow(false);
    EXPECT_TRUE(accounts::InsertPositionDialog(position).findChild<QPushButton*>("cxButton2")->isHidden())
        << "an account has no sub-list";
    position.FormShow(true);
    accounts::InsertPositionDialog choice(position);
    EXPECT_EQ(choice.windowTitle(), "Einfügeposition");
    for (QPushButton* button : choice.findChildren<QPushButton*>())
        if (button->text() == "Ans Ende der Subliste")
            button->click();
    EXPECT_TRUE(position.An_SubList);
    EXPECT_FALSE(position.Vor_AktNode);
}

}  // namespace
}  // namespace accountstest
