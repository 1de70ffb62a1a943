// The windows of debtors, creditors and payment terms, one each, on the offscreen platform.

#include "PartnersShellFixture.h"
#include "ShownPrompts.h"

#include "app/TForm1.h"
#include "books/Messages.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "partners/ui/PartnerEntryDialog.h"
#include "partners/ui/PartnerListWindow.h"
#include "partners/ui/PaymentTermsDialogs.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture for every window test in the first group: it joins the partners' bookkeeping over the
// program's session with a gtest fixture, so each TEST_F starts from a fresh fixture object. It
// adds two helpers: one seeds a debtor with two items, and one opens the debtor open-item window
// the way its entry point does.
class PartnersWindowsTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    // Debtor 10100 "Muster AG" with the items 501 and 502 of 100.00 each.
    void musterWithTwoItems()
    {
        // The debtor is created in CHF. Each item holds 10000 cents, so one item chosen sums to
        // 100.00 and both to 200.00, as the selection tests expect.
        addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
        for (const int opNr : {501, 502})
            debtorItem(opNr, 10100, platform::Money::fromCents(10000));
    }
    // The debtor window over its widget, opened from its entry point and shown.
    std::unique_ptr<partners::OpenItemWindowWidget> openDebtorWindow()
    {
        // The widget is built over the logic object from windows(), with the main form's layouts
        // and localizer. The same logic object is then queried directly by the tests.
        partners::TDebitorenOP& logic = windows().DebitorenOP();
        auto window = std::make_unique<partners::OpenItemWindowWidget>(logic, session().Form1().Layouts(),
                                                                       session().Form1().cxLocalizer1);
        // The widget is bound to the logic before the entry click. The other tests that build this
        // widget by hand keep the same order: bind, entry click, show.
        partners::OpenItemWindowWidget::bind(logic, window.get());
        logic.sbDebitorenClick();
        window->show();
        // Returned as a unique_ptr, so the window lives as long as the caller keeps the pointer
        // and is destroyed at the end of its scope.
        return window;
    }
};

TEST_F(PartnersWindowsTest, EntryDialogSavesWhatIsTypedAndLocksTheCurrency)
{
    // FormShow prepares the entry logic before a dialog is built over it. Every dialog test here
    // calls it first.
    debi().FormShow();
    partners::PartnerEntryDialog dialog(debi());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Erfassung Debitor"));
    auto* waehrung = dialog.findChild<QComboBox*>(QStringLiteral("cbWaehrung"));
    ASSERT_TRUE(waehrung);
    // The currency box is disabled for a new partner and shows CHF, the currency the test expects
    // the partner to be saved in.
    EXPECT_FALSE(waehrung->isEnabled());
    EXPECT_EQ(waehrung->currentText(), QStringLiteral("CHF"));
    // Eight salutations are offered.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbAnrede"))->count(), 8);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("eName"));
    // The name field is limited to 100 characters by the widget itself, so longer input never
    // reaches the logic.
    EXPECT_EQ(name->maxLength(), 100);
    QTest::keyClicks(name, QStringLiteral("Fenster AG"));
    // cxButton1 is the debtor dialog's save button. The creditor dialog uses cxButton3 (see the
    // salutation test).
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    // No prompt at all means the save went through without a refusal.
    EXPECT_EQ(prompts().messages(), QStringList());
    // After a save the name field is emptied for the next entry, while the row stays in the table.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(rows("Debitoren"), 1);
    // partnerViolations collects the consistency checks over the stored partners. An empty list
    // means the saved row broke none of them.
    EXPECT_EQ(partnerViolations(), QStringList());
}

// The entry dialog stores the letter's opening as the salutation, a blank, the name and (for a
// debtor) a comma: what it composes of a salutation and a name typed that the column does not
// hold is named before anything is saved, and the cursor goes back to "Anrede". The same fits a
// creditor, whose opening has no comma.
TEST_F(PartnersWindowsTest, EntryDialogNamesASalutationTooLongForItsColumnBeforeSaving)
{
    // A case keeps a reference to its entry logic, so the address comparison with debi() tells
    // debtor from creditor. An empty refusal means the save is expected to succeed.
    struct Case {
        const char* name;
        partners::PartnerEntry& entry;
        QString anrede;
        QString partner;
        QString refusal;   // empty: saved
    };
    const QString damen = QStringLiteral("Sehr geehrte Damen und Herren");
    const QString professor = QStringLiteral("Sehr geehrter Herr Prof. Dr.");
    const QString blum = QStringLiteral("Gartencenter Blum AG");          // 20 characters
    const QString kern = QStringLiteral("Baumschule Kern Zug AG");        // 22 characters
    const QString vonArx = QStringLiteral("von Arx-Hodel Thierry");       // 21 characters
    // The limit is 50 characters. The general greeting has 29 characters and the professor
    // salutation 28. Debtor: 29 + blank + 20 + comma = 51, and 28 + 1 + 21 + 1 = 51, so both are
    // refused. Creditor, with no comma: 28 + 1 + 21 = 50 fits, but 29 + 1 + 22 = 52 is refused.
    const Case cases[] = {
        {"debtor, general salutation", debi(), damen, blum,
         partners::kAnredeZuLangText.arg(damen + QLatin1Char(' ') + blum + QLatin1Char(',')).arg(51).arg(50)},
        {"debtor, the longest proposal", debi(), professor, vonArx,
         partners::kAnredeZuLangText.arg(professor + QLatin1Char(' ') + vonArx + QLatin1Char(',')).arg(51).arg(50)},
        {"creditor, the longest proposal", kredi(), professor, vonArx, {}},
        {"creditor, general salutation", kredi(), damen, kern,
         partners::kAnredeZuLangText.arg(damen + QLatin1Char(' ') + kern).arg(52).arg(50)},
        {"debtor, shorter", debi(), QStringLiteral("Sehr geehrter Herr"), QStringLiteral("Meier"), {}},
    };
    // Each case builds its own dialog. The messages are cleared first, so only this case's prompts
    // are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clearMessages();
        // The table is chosen by the identity of the entry logic, matching the save button chosen
        // below.
        const char* table = &c.entry == &debi() ? "Debitoren" : "Kreditoren";
        // The row count is taken per case because the cases that save leave their rows behind for
        // later cases.
        const int before = rows(table);
        c.entry.FormShow();
        partners::PartnerEntryDialog dialog(c.entry);
        // The dialog is shown and made active so that the focus check on "Anrede" can pass, since
        // hasFocus needs an active window.
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* anrede = dialog.findChild<QComboBox*>(QStringLiteral("cbAnrede"));
        // setCurrentText puts the salutation in the box even if it is not one of the listed
        // entries.
        anrede->setCurrentText(c.anrede);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("eName")), c.partner);
        // The save button's name differs by side: cxButton1 for a debtor, cxButton3 for a
        // creditor.
        dialog.findChild<QPushButton*>(&c.entry == &debi() ? "cxButton1" : "cxButton3")->click();
        // An accepted case must show no message and add exactly one row. The last message is
        // streamed to make a failure readable. continue skips the refusal checks.
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
            EXPECT_EQ(rows(table), before + 1);
            continue;
        }
        // The refusal is the only message. Its text carries the composed opening, its length and
        // the limit.
        EXPECT_EQ(prompts().messages(), QStringList{c.refusal});
        EXPECT_EQ(rows(table), before);
        EXPECT_EQ(anrede->currentText(), c.anrede);
        // Nothing is saved, the chosen salutation is kept, and the keyboard is back on "Anrede" so
        // the bookkeeper can pick a shorter one.
        EXPECT_TRUE(anrede->hasFocus());
    }
    // The consistency checks run once, after all cases, over every row the accepted cases saved.
    EXPECT_EQ(partnerViolations(), QStringList());
}

TEST_F(PartnersWindowsTest, ListWindowShowsPartnersWithItsCaptionsAndTheMailAsLink)
{
    addPartner(books::AccountKind::Creditor, 21000, QStringLiteral("Lieferant"), QStringLiteral("CHF"));
    // The mail address is set by SQL because addPartner takes none.
    execute(QStringLiteral("update Kreditoren set EMail = 'info@lieferant.ch' where Kreditor_Nr = 21000"));
    partners::TKreditorenVerwaltung& list = windows().KreditorenVerwaltung();
    // FormShow comes before the window is built, and reload fills the grid from the table. Without
    // reload the row count below would not reflect the partner.
    list.FormShow();
    partners::PartnerListWindow window(list, session().Form1().cxLocalizer1);
    window.reload();
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kreditorenverwaltung"));
    EXPECT_EQ(window.grid().data().rowCount(), 1);
    // The caption of the new-partner button follows the creditor side of the list window.
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cxButton1"))->text() == QStringLiteral("Neuer Kreditor"));

    QTreeView& view = window.grid().treeView();
    // The mail cell is found through its column name, so the test does not depend on the column
    // order.
    const QModelIndex mail = view.model()->index(0, window.grid().columnIndex(QStringLiteral("EMail")));
    // A left click at the centre of the mail cell must ask to open a mailto URL. desktop().urls
    // records those requests, and exactly one is expected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(mail).center());
    ASSERT_EQ(desktop().urls.size(), 1U);
    EXPECT_EQ(desktop().urls[0].toString(), QStringLiteral("mailto:info@lieferant.ch"));
}

// "Anrede" shows the opening of a letter: the salutation with the name, or for a firm entered
// without one the general greeting, not its name.
TEST_F(PartnersWindowsTest, ListWindowShowsTheSalutationALetterOpensWith)
{
    // fill puts the number and name into the entry logic. cxButton1Click returns true when the
    // partner is saved.
    fill(debi(), 10100, QStringLiteral("Muster"));
    ASSERT_TRUE(debi().cxButton1Click());
    fill(debi(), 10200, QStringLiteral("Alpen Treuhand AG"));
    // The second partner's salutation is cleared, giving a firm without a salutation.
    debi().cbAnrede.clear();
    ASSERT_TRUE(debi().cxButton1Click());
    partners::TDebitorenVerwaltung& list = windows().DebitorenVerwaltung();
    list.FormShow();
    partners::PartnerListWindow window(list, session().Form1().cxLocalizer1);
    window.reload();
    // The cell is looked up by partner number in "Nr", so the check does not depend on the grid's
    // row order.
    const auto anrede = [&](int nr) {
        return window.grid().value(window.grid().findRow(QStringLiteral("Nr"), platform::db::Value(std::int64_t{nr})).value(),
                                   QStringLiteral("Anrede"));
    };
    // With a salutation, the column shows salutation, blank, name and comma, as composed by the
    // entry dialog.
    EXPECT_EQ(anrede(10100), platform::db::Value(QStringLiteral("Sehr geehrter Herr Muster,")));
    // Without a salutation, the general greeting with a comma is shown, without the firm's name.
    EXPECT_EQ(anrede(10200), platform::db::Value(QStringLiteral("Sehr geehrte Damen und Herren,")));
}

TEST_F(PartnersWindowsTest, ARefusedRowStaysInEditUntilCancelled)
{
    addPartner(books::AccountKind::Debtor, 11500, QStringLiteral("Zeile"), QStringLiteral("CHF"));
    partners::TDebitorenVerwaltung& list = windows().DebitorenVerwaltung();
    list.FormShow();
    partners::PartnerListWindow window(list, session().Form1().cxLocalizer1);
    window.reload();
    auto* navigator = window.findChild<platform::grid::NavigatorBar*>(QStringLiteral("Navigator"));
    ASSERT_TRUE(navigator);
    // cellEdited is emitted directly, so edits reach the list logic without opening an editor. Two
    // cells of row 0 are changed before posting.
    emit window.grid().cellEdited(0, QStringLiteral("Name"), QStringLiteral("Umbenannt"));
    emit window.grid().cellEdited(0, QStringLiteral("SWIFT"), QStringLiteral("ABC"));
    // "ABC" is refused as a BIC on Post. The stored name in Konto stays as it was, so nothing of
    // the row was written.
    navigator->button(platform::grid::NavigatorButton::Post)->click();
    EXPECT_EQ(prompts().lastMessage(), partners::kBicText);
    const QString kontoName = QStringLiteral("select Name from Konto where Konto_Nr = :Nr");
    EXPECT_EQ(text(kontoName, 11500), QStringLiteral("Zeile"));
    // Still in edit: the corrected row posts with the name typed before.
    emit window.grid().cellEdited(0, QStringLiteral("SWIFT"), QStringLiteral("UBSWCHZH80A"));
    navigator->button(platform::grid::NavigatorButton::Post)->click();
    EXPECT_EQ(text(kontoName, 11500), QStringLiteral("Umbenannt"));
    // A cancelled edit changes nothing.
    emit window.grid().cellEdited(0, QStringLiteral("Name"), QStringLiteral("Verworfen"));
    // Cancel discards the pending name. The Post that follows has nothing to write, so both the
    // database and the grid keep the last posted name.
    navigator->button(platform::grid::NavigatorButton::Cancel)->click();
    navigator->button(platform::grid::NavigatorButton::Post)->click();
    EXPECT_EQ(text(kontoName, 11500), QStringLiteral("Umbenannt"));
    EXPECT_EQ(window.grid().value(0, QStringLiteral("Name")), platform::db::Value(QStringLiteral("Umbenannt")));
}

TEST_F(PartnersWindowsTest, TermDialogKeinSkontoMakesTheDiscountReadOnly)
{
    windows().ZahlZielErfassung().FormShow();
    partners::PaymentTermEntryDialog dialog(windows().ZahlZielErfassung());
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("cNoSkonto"));
    ASSERT_TRUE(box);
    // Ticking "kein Skonto" clears DiscountEditable on the entry logic.
    box->click();
    EXPECT_FALSE(windows().ZahlZielErfassung().DiscountEditable);
    // The list dialog is prepared by its own FormShow before it is built, like the entry dialog.
    windows().ZahlungszieleList().FormShow();
    partners::PaymentTermsListDialog list(windows().ZahlungszieleList(), session().Form1().cxLocalizer1);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Zahlungsziele-Verwaltung"));
}

TEST_F(PartnersWindowsTest, OpenItemWindowMirrorsTheCountedSelectionAndShiftResets)
{
    musterWithTwoItems();
    partners::TDebitorenOP& logic = windows().DebitorenOP();
    const auto shown = openDebtorWindow();
    partners::OpenItemWindowWidget& window = *shown;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Debitoren"));
    EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("cxGroupBox1"))->title(), QStringLiteral("Offene Posten Debitor "));
    auto* zahlen = window.findChild<QPushButton*>(QStringLiteral("bZahlen"));
    auto* verrechnen = window.findChild<QPushButton*>(QStringLiteral("bVerrechnen"));
    // "Zahlen" is disabled while no item is counted.
    EXPECT_FALSE(zahlen->isEnabled());

    // Focusing master row 0 loads that partner's items into the detail view.
    window.grid().master().setFocusedRow(0);
    platform::grid::GridView& items = window.grid().detail();
    items.setFocusedRow(0);
    // Selecting a detail row counts its item in the logic: row 0 gives 501.
    items.selectRows({0});
    EXPECT_EQ(logic.countedOpNrs(), std::vector<int>{501});
    EXPECT_TRUE(zahlen->isEnabled());
    // With both items selected, both buttons stay enabled, so one payment can cover both.
    items.selectRows({0, 1});
    EXPECT_EQ(items.selectedRows().size(), 2U);
    EXPECT_TRUE(zahlen->isEnabled()) << "one payment of both";
    EXPECT_TRUE(verrechnen->isEnabled());

    // Shift+Down in the item list empties the counted items and the selection and disables
    // "Verrechnen", instead of extending the selection.
    QTest::keyClick(&items.treeView(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(logic.countedOpNrs().empty());
    EXPECT_TRUE(items.selectedRows().empty());
    EXPECT_FALSE(verrechnen->isEnabled());

    // By mouse: a click, Ctrl on the second item, Ctrl on the first again. The sums below the list
    // follow once the event loop has passed.
    QTreeView& tree = items.treeView();
    // The click goes to column 1 of the row. processEvents then lets the queued updates of the
    // sums arrive before the checks.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, tree.visualRect(tree.model()->index(row, 1)).center());
        QCoreApplication::processEvents();
    };
    // The three fields read as open amount, discount and amount to pay, in that order.
    const auto sums = [&] {
        QStringList texts;
        for (const char* name : {"eOffenerB", "eSkonto", "eB"})
            texts << window.findChild<QLineEdit*>(QLatin1String(name))->text();
        return texts;
    };
    // One item: 100.00 open, no discount, 100.00 to pay.
    click(0, Qt::NoModifier);
    EXPECT_EQ(sums(), (QStringList{"100.00", "0.00", "100.00"}));
    // Ctrl adds 502: two items of 100.00 give 200.00.
    click(1, Qt::ControlModifier);
    EXPECT_EQ(logic.countedOpNrs(), (std::vector<int>{501, 502}));
    EXPECT_EQ(sums(), (QStringList{"200.00", "0.00", "200.00"}));
    EXPECT_TRUE(verrechnen->isEnabled());
    // Ctrl on 501 again removes it, leaving 502 in row 1 and 100.00.
    click(0, Qt::ControlModifier);
    EXPECT_EQ(logic.countedOpNrs(), std::vector<int>{502});
    EXPECT_EQ(items.selectedRows(), std::vector<int>{1});
    EXPECT_EQ(sums(), (QStringList{"100.00", "0.00", "100.00"}));
    EXPECT_TRUE(zahlen->isEnabled());

    // The creditor twin: its own captions and export button.
    partners::OpenItemWindowWidget creditors(windows().KreditorenOP(), session().Form1().Layouts(),
                                             session().Form1().cxLocalizer1);
    EXPECT_EQ(creditors.windowTitle(), QStringLiteral("Kreditoren"));
    EXPECT_EQ(creditors.findChild<QGroupBox*>(QStringLiteral("cxGroupBox1"))->title(), QStringLiteral("Offene Posten Kreditor "));
    // Only its presence is checked: the creditor window offers an export button.
    EXPECT_TRUE(creditors.findChild<QPushButton*>(QStringLiteral("bExcelExport")));
    const platform::grid::GridView& creditorItems = creditors.grid().detail();
    EXPECT_EQ(creditorItems.presentation().column(creditorItems.columnIndex(QStringLiteral("ZahlBetrag"))).caption,
              QStringLiteral("Zahlbetrag"));
    // Both sides caption the "ZahlBetrag" column as "Zahlbetrag".
    EXPECT_EQ(items.presentation().column(items.columnIndex(QStringLiteral("ZahlBetrag"))).caption, QStringLiteral("Zahlbetrag"));
}

TEST_F(PartnersWindowsTest, OpenItemWindowShowsProposalsAndReloadsOnlyTheTouchedPartner)
{
    using platform::Money;
    using platform::db::Value;
    // A bank account with a ZahlBank row gives the bank box an entry at index 0, which "Zahlen"
    // needs.
    addKonto(1021, QStringLiteral("Bank CHF"), 1);
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
    addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 10200, QStringLiteral("Beispiel GmbH"), QStringLiteral("CHF"));
    // Two items belong to the first debtor and one to the second, so reloading one partner can be
    // told from reloading both.
    for (const auto& [opNr, partner] : {std::pair{501, 10100}, std::pair{502, 10100}, std::pair{601, 10200}})
        debtorItem(opNr, partner, Money::fromCents(10000));
    partners::TDebitorenOP& logic = windows().DebitorenOP();
    partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
    partners::OpenItemWindowWidget::bind(logic, &window);
    logic.sbDebitorenClick();
    window.show();
    platform::grid::MasterDetailGrid& grid = window.grid();
    const auto partnerRow = [&grid](int nr) { return grid.master().findRow(QStringLiteral("Nr"), Value(std::int64_t{nr})).value(); };
    // The second partner's detail data is held as a shared_ptr. Comparing pointers later shows
    // whether it was rebuilt.
    const std::shared_ptr<platform::grid::GridData> otherRows = grid.detailDataOf(partnerRow(10200));
    ASSERT_EQ(otherRows->rowCount(), 1);

    grid.master().setFocusedRow(partnerRow(10100));
    platform::grid::GridView& items = grid.detail();
    const std::shared_ptr<platform::grid::GridData> rowsBefore = grid.detailDataOf(partnerRow(10100));
    const int row501 = items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{501})).value();
    items.setFocusedRow(row501);
    items.selectRows({row501});
    // The payment proposal arrives through a queued call. Delivering posted MetaCall events shows
    // it: the full 100.00 in the row and in the footer sum.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // the proposal shows at the next pass
    EXPECT_EQ(items.value(row501, QStringLiteral("ZahlBetrag")), Value(Money::fromCents(10000)));
    EXPECT_EQ(items.footerSum(QStringLiteral("ZahlBetrag")), Money::fromCents(10000));

    // The focus on another partner and back (Ctrl with the arrow keys: no partner row chosen):
    // the counted item is still counted and shown so.
    QTreeView& partners = grid.master().treeView();
    // NoUpdate moves only the current index of the partner view, selecting no partner row, as Ctrl
    // with the arrow keys does.
    const auto focusOnly = [&](int nr) {
        partners.selectionModel()->setCurrentIndex(partners.model()->index(partnerRow(nr), 0), QItemSelectionModel::NoUpdate);
    };
    focusOnly(10200);
    // The other partner's single item shows, and none of it is selected.
    EXPECT_EQ(items.displayedRowCount(), 1);
    EXPECT_TRUE(items.selectedRows().empty());
    // Coming back, 501 is still counted and its row is selected again from the logic's counted
    // items.
    focusOnly(10100);
    EXPECT_EQ(logic.countedOpNrs(), std::vector<int>{501});
    EXPECT_EQ(items.selectedRows(), std::vector<int>{row501});

    // The bank is chosen through the logic field, so bZahlenClick can be called directly and must
    // succeed.
    logic.cbBankIndex = 0;
    ASSERT_TRUE(logic.bZahlenClick());
    // After the merge the partner shows two rows: 501, now with status "B", and the untouched 502.
    ASSERT_EQ(items.displayedRowCount(), 2);
    // The touched partner's detail data is a new object. The other partner's stays the same
    // pointer, so only one partner was reloaded.
    EXPECT_NE(grid.detailDataOf(partnerRow(10100)), rowsBefore);  // the partner's rows are made anew
    const int lead = items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{501})).value();
    EXPECT_EQ(items.value(lead, QStringLiteral("Status_Sign")), Value(QStringLiteral("B")));
    // The selection is empty after the merge.
    EXPECT_TRUE(items.selectedRows().empty());
    EXPECT_EQ(grid.detailDataOf(partnerRow(10200)), otherRows);  // the other partner's are not

    // "Neu laden", twice: the same items, the focus on the same partner and item.
    items.setFocusedRow(lead);
    // The refresh is clicked twice, so focus kept through one reload is also kept through the
    // next.
    for (int reload = 0; reload < 2; ++reload) {
        window.findChild<QPushButton*>(QStringLiteral("bRefresh"))->click();
        EXPECT_EQ(grid.master().value(grid.master().focusedRow(), QStringLiteral("Nr")), Value(std::int64_t{10100}));
        ASSERT_EQ(items.displayedRowCount(), 2);
        ASSERT_GE(items.focusedRow(), 0);
        EXPECT_EQ(items.value(items.focusedRow(), QStringLiteral("OP_Nr")), Value(std::int64_t{501}));
        EXPECT_EQ(items.value(items.focusedRow(), QStringLiteral("Status_Sign")), Value(QStringLiteral("B")));
        // The other partner still shows its one item after each reload.
        EXPECT_EQ(grid.detailDataOf(partnerRow(10200))->rowCount(), 1);
    }
}

// "Datum" comes first: the field takes the date before anything is chosen, the discount of each
// item chosen goes by it, and leaving it changed proposes again. The date stays while the partner
// is chosen, the items are merged ("Zahlen": the payment is chosen to be posted at once) and
// posted. A refusal is about its field.
TEST_F(PartnersWindowsTest, OpenItemWindowTakesDatumFirstAndProposesTheDiscountByIt)
{
    using platform::Money;
    using platform::db::Value;
    addKonto(1021, QStringLiteral("Bank CHF"), 1);
    addKonto(1100, QStringLiteral("Debitoren"), 1);
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
    musterWithTwoItems();
    // Invoiced on 10.02. with 2 % discount until 20.02.; the payments are entered on 15.03.
    execute(QStringLiteral("update Debitoren set SkontoSatz = 2 where Debitor_Nr = 10100"));
    execute(QStringLiteral("update Debitoren_OP set BelegDatum = '2025-02-10', SkontoDatum = '2025-02-20'"));
    partners::TDebitorenOP& logic = windows().DebitorenOP();
    const auto shown = openDebtorWindow();
    partners::OpenItemWindowWidget& window = *shown;
    window.activateWindow();
    // The window must be active so that setFocus and the typed keys reach the date field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    platform::grid::GridView& items = window.grid().detail();
    auto* buchen = window.findChild<QPushButton*>(QStringLiteral("bBuchen"));
    auto* date = window.findChild<QLineEdit*>(QStringLiteral("cxDateEdit1"));
    auto* skonto = window.findChild<QLineEdit*>(QStringLiteral("eSkonto"));
    const auto rowOf = [&](int opNr) { return items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})).value(); };
    const auto click = [&](int opNr) {
        items.setFocusedRow(rowOf(opNr));
        items.selectRows({rowOf(opNr)});
        // The sums and the per-row proposals update on the next event pass, so processEvents runs
        // after each choice.
        QApplication::processEvents();   // the sums and the rows' proposals show at the next pass
    };
    // The date is replaced by clearing and typing. Tab leaves the field, which is what makes a
    // changed date propose the discounts again.
    const auto typeDate = [&](const QString& text) {
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Backspace);
        QTest::keyClicks(date, text);
        QTest::keyClick(date, Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto skontoOf = [&](int opNr) { return items.value(rowOf(opNr), QStringLiteral("SkontoBetrag")); };

    // The date field is enabled before anything is chosen, so the date can be typed first.
    EXPECT_TRUE(date->isEnabled()) << "the date is typed before anything is chosen";
    EXPECT_EQ(date->text(), QStringLiteral("15.03.2025")) << "today proposed";
    // A short day and month are normalised to two digits when the field is left.
    typeDate(QStringLiteral("18.2.2025"));
    EXPECT_EQ(date->text(), QStringLiteral("18.02.2025"));
    window.grid().master().setFocusedRow(0);
    window.grid().master().selectRows({0});
    // Inside the discount period: 2 % of 100.00 gives 2.00, shown both in the sum field and in the
    // row.
    click(501);
    EXPECT_EQ(skonto->text(), Money::fromCents(200).toDisplayString());
    EXPECT_EQ(skontoOf(501), Value(Money::fromCents(200)));

    // Typed over once the item is chosen: the last day of the discount, then a day late.
    typeDate(QStringLiteral("20.02.2025"));
    // On the last day the discount still applies, and one day later it drops to zero in the field
    // and in the row.
    EXPECT_EQ(skonto->text(), Money::fromCents(200).toDisplayString());
    typeDate(QStringLiteral("21.02.2025"));
    EXPECT_EQ(skonto->text(), Money().toDisplayString());
    EXPECT_EQ(skontoOf(501), Value(Money()));

    // Each refusal is about its field, which gets the keyboard back.
    window.findChild<QPushButton*>(QStringLiteral("bZahlen"))->click();
    EXPECT_EQ(prompts().lastMessage(), partners::kBankkontoText);
    EXPECT_EQ(prompts().lastMessageField(), window.findChild<QComboBox*>(QStringLiteral("cbBank")));
    window.findChild<QComboBox*>(QStringLiteral("cbBank"))->setCurrentIndex(0);
    window.findChild<QPushButton*>(QStringLiteral("bZahlen"))->click();
    // With the bank chosen the merge succeeds. It pays the full 100.00 with no discount because
    // the date is past the period.
    ASSERT_EQ(logic.item(501)->Status_Sign, QStringLiteral("B")) << qPrintable(prompts().lastMessage());
    EXPECT_EQ(logic.item(501)->SkontoBetrag, Money());
    EXPECT_EQ(logic.item(501)->ZahlBetrag, Money::fromCents(10000));
    // The merged item stays counted and selected, and "Buchen" becomes enabled.
    EXPECT_EQ(logic.countedOpNrs(), std::vector<int>{501});
    EXPECT_EQ(items.selectedRows(), std::vector<int>{rowOf(501)});
    EXPECT_TRUE(buchen->isEnabled());
    EXPECT_EQ(date->text(), QStringLiteral("21.02.2025"));

    // An empty date makes "Buchen" refuse with the missing voucher date, aimed at the date field.
    typeDate(QString());
    buchen->click();
    EXPECT_EQ(prompts().lastMessage(), books::messages::kVoucherDateMissing);
    EXPECT_EQ(prompts().lastMessageField(), date);
    typeDate(QStringLiteral("21.02.2025"));
    buchen->click();
    // After posting, the logic no longer holds item 501.
    ASSERT_FALSE(logic.item(501)) << qPrintable(prompts().lastMessage());
    EXPECT_EQ(date->text(), QStringLiteral("21.02.2025")) << "the next payment of the statement";
    // The date is kept in the logic as well as in the field.
    EXPECT_EQ(logic.cxDateEdit1, QDate(2025, 2, 21));
}

// An item without a cash discount shows no "Skontodatum" (it is stored as the day before the
// invoice), one with a discount its last day. Without any own bank the empty bank box and "Zahlen"
// say where the banks are set.
TEST_F(PartnersWindowsTest, OpenItemWindowShowsOnlyRealDiscountDatesAndWhereBanksAreSet)
{
    using platform::db::Value;
    musterWithTwoItems();
    execute(QStringLiteral("update Debitoren set SkontoSatz = 2 where Debitor_Nr = 10100"));
    // Item 501's discount day is one day before its invoice day, the stored form of "no discount",
    // so its cell is empty (monostate). Item 502 shows its real last day.
    execute(QStringLiteral("update Debitoren_OP set BelegDatum = '2025-03-10', SkontoDatum = '2025-03-09' where OP_Nr = 501"));
    execute(QStringLiteral("update Debitoren_OP set BelegDatum = '2025-03-10', SkontoDatum = '2025-03-20' where OP_Nr = 502"));
    const auto shown = openDebtorWindow();
    partners::OpenItemWindowWidget& window = *shown;
    window.grid().master().setFocusedRow(0);
    platform::grid::GridView& items = window.grid().detail();
    const auto rowOf = [&](int opNr) { return items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})).value(); };
    EXPECT_EQ(items.value(rowOf(501), QStringLiteral("SkontoDatum")), Value(std::monostate{}));
    EXPECT_EQ(items.value(rowOf(502), QStringLiteral("SkontoDatum")), Value(QDate(2025, 3, 20)));

    auto* bank = window.findChild<QComboBox*>(QStringLiteral("cbBank"));
    // No ZahlBank row is inserted here, so the bank box is empty and its placeholder says where
    // banks are set.
    EXPECT_EQ(bank->count(), 0);
    EXPECT_EQ(bank->placeholderText(), partners::kKeineBankText);
    items.setFocusedRow(rowOf(501));
    items.selectRows({rowOf(501)});
    // "Zahlen" with one item chosen repeats the same text and points at the bank box.
    window.findChild<QPushButton*>(QStringLiteral("bZahlen"))->click();
    EXPECT_EQ(prompts().lastMessage(), partners::kKeineBankText);
    EXPECT_EQ(prompts().lastMessageField(), bank);
}

// "Skontodatum" stays empty where no discount applies: on the remainder of a part payment made
// in the window (whatever the terms), on a credit note, and for a partner whose terms have no
// discount rate.
TEST_F(PartnersWindowsTest, OpenItemWindowShowsNoDiscountDateForARemainderACreditOrTermsWithout)
{
    using platform::Money;
    using platform::db::Value;
    addKonto(1021, QStringLiteral("Bank CHF"), 1);
    addKonto(1100, QStringLiteral("Debitoren"), 1);
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
    addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 10200, QStringLiteral("Netto GmbH"), QStringLiteral("CHF"));
    // Only the first debtor has a discount rate and days. The second's terms have none.
    execute(QStringLiteral("update Debitoren set SkontoSatz = 2, SkontoTage = 10 where Debitor_Nr = 10100"));
    debtorItem(501, 10100, Money::fromCents(10000));
    // A negative amount makes 502 a credit note.
    debtorItem(502, 10100, Money::fromCents(-3000));
    debtorItem(601, 10200, Money::fromCents(10000));
    // Every item is dated five days before today, with a discount last day five days after today,
    // so 501 is inside its period.
    const QDate today = clock().today();
    const QDate lastDay = today.addDays(5);
    execute(QStringLiteral("update Debitoren_OP set BelegDatum = '%1', SkontoDatum = '%2'")
                .arg(today.addDays(-5).toString(Qt::ISODate), lastDay.toString(Qt::ISODate)));
    partners::TDebitorenOP& logic = windows().DebitorenOP();
    const auto shown = openDebtorWindow();
    partners::OpenItemWindowWidget& window = *shown;
    platform::grid::MasterDetailGrid& grid = window.grid();
    platform::grid::GridView& items = grid.detail();
    const auto showPartner = [&](int nr) {
        grid.master().setFocusedRow(grid.master().findRow(QStringLiteral("Nr"), Value(std::int64_t{nr})).value());
    };
    const auto rowOf = [&](int opNr) { return items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})).value(); };
    const auto shownDate = [&](int opNr) { return items.value(rowOf(opNr), QStringLiteral("SkontoDatum")); };
    const auto click = [&](int opNr) {
        items.setFocusedRow(rowOf(opNr));
        items.selectRows({rowOf(opNr)});
    };

    showPartner(10200);
    // Terms without a rate show no date, even though a discount day is stored.
    EXPECT_EQ(shownDate(601), Value(std::monostate{})) << "terms without a discount rate";
    showPartner(10100);
    EXPECT_EQ(shownDate(501), Value(lastDay));
    // The credit note shows no date either, despite the stored discount day.
    EXPECT_EQ(shownDate(502), Value(std::monostate{})) << "a credit note";

    // 40.00 of 501 paid: the remainder of 60.00 shows no date.
    window.findChild<QCheckBox*>(QStringLiteral("cxCheckBox1"))->click();
    auto* amount = window.findChild<QLineEdit*>(QStringLiteral("eGesamtZahlBetrag"));
    amount->setText(QStringLiteral("40"));
    emit amount->editingFinished();
    click(501);
    window.findChild<QComboBox*>(QStringLiteral("cbBank"))->setCurrentIndex(0);
    // "Zahlen" with 501 chosen merges a part payment of 40.00 against its 100.00.
    window.findChild<QPushButton*>(QStringLiteral("bZahlen"))->click();
    ASSERT_EQ(logic.item(501)->Status_Sign, QStringLiteral("B")) << qPrintable(prompts().lastMessage());
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("cxDateEdit1")), today.toString(QStringLiteral("dd.MM.yyyy")));
    // Posting removes 501 and leaves a remainder item under a new number.
    window.findChild<QPushButton*>(QStringLiteral("bBuchen"))->click();
    ASSERT_FALSE(logic.item(501)) << qPrintable(prompts().lastMessage());
    const std::vector<const books::OpenItemRow*> left = logic.itemsOf(10100);
    // The only item of this partner other than the credit note 502 is the remainder.
    const auto remainder = std::find_if(left.begin(), left.end(), [](const books::OpenItemRow* i) { return i->OP_Nr != 502; });
    ASSERT_NE(remainder, left.end());
    // The remainder has status "R" and is open by 100.00 - 40.00 = 60.00.
    EXPECT_EQ((*remainder)->Status_Sign, QStringLiteral("R"));
    EXPECT_EQ((*remainder)->OffenerBetrag, Money::fromCents(6000));
    // Stored as the day before the invoice: no payment of it is in time, whatever its date.
    EXPECT_EQ((*remainder)->SkontoDatum, today.addDays(-6));
    EXPECT_EQ(shownDate((*remainder)->OP_Nr), Value(std::monostate{}));
}

// "Teilzahlung" makes the amount field editable at once in every state of both windows: the
// keyboard goes there at once, the status line says what comes next (no message box swallows the
// digits typed), and the amount typed pays the item chosen before or after in part.
TEST_F(PartnersWindowsTest, OpenItemWindowTakesATypedPartialPaymentInEveryState)
{
    using platform::Money;
    using platform::db::Value;
    addKonto(1021, QStringLiteral("Bank CHF"), 1);
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
    // Both sides are run with their own partner number and four items of 5000.00 each.
    for (const books::AccountKind side : {books::AccountKind::Debtor, books::AccountKind::Creditor}) {
        const bool debtor = side == books::AccountKind::Debtor;
        SCOPED_TRACE(debtor ? "Debitoren" : "Kreditoren");
        const int partner = debtor ? 10100 : 20100;
        addPartner(side, partner, QStringLiteral("Alpen Treuhand AG"), QStringLiteral("CHF"));
        for (const int opNr : {501, 502, 503, 504})
            openItem(side, opNr, partner, Money::fromCents(500000));
        // The debtor logic is cast to the common OpenItemWindow base so that both sides fit one
        // reference.
        partners::OpenItemWindow& logic = debtor ? static_cast<partners::OpenItemWindow&>(windows().DebitorenOP())
                                                 : windows().KreditorenOP();
        partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
        partners::OpenItemWindowWidget::bind(logic, &window);
        // entryClick is the side-neutral entry point used for both windows.
        logic.entryClick();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // ShownPrompts records the prompts shown as boxes. Its count before and after typing shows
        // whether a box appeared.
        partnertests::ShownPrompts shown(prompts());
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("cxCheckBox1"));
        auto* amount = window.findChild<QLineEdit*>(QStringLiteral("eGesamtZahlBetrag"));
        auto* statusLine = window.findChild<QStatusBar*>(QStringLiteral("dxStatusBar1"));
        platform::grid::GridView& items = window.grid().detail();
        window.grid().master().setFocusedRow(0);
        const auto click = [&](int opNr) {
            const int row = items.findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})).value();
            items.setFocusedRow(row);
            items.selectRows({row});
        };
        // Ticks the box and types the amount where the keyboard is, digit by digit as a bookkeeper
        // does right after the click.
        const auto tickAndType = [&](const QString& typed, bool itemFirst) {
            // The count is taken before the click, so only boxes caused by this tick and typing
            // are counted.
            const std::size_t before = shown.shown().size();
            ASSERT_TRUE(box->isEnabled());
            QTest::mouseClick(box, Qt::LeftButton);
            // The click on the box alone must put the keyboard into the amount field, or the typed
            // digits would go elsewhere.
            ASSERT_EQ(QApplication::focusWidget(), amount) << "the keyboard is not in the amount field";
            QTest::keyClicks(amount, typed);
            // settle gives any pending box the chance to appear before it is counted.
            partnertests::ShownPrompts::settle();
            EXPECT_EQ(shown.shown().size(), before) << "a box over the window";
            EXPECT_EQ(amount->text(), typed);
            // The status line shows kStatusBarHint when an item was chosen first, and
            // kTeilbetragText when it was not.
            EXPECT_EQ(statusLine->currentMessage(), itemFirst ? partners::kStatusBarHint : partners::kTeilbetragText);
            // Return commits the typed amount.
            QTest::keyClick(amount, Qt::Key_Return);
        };
        // After a part payment only that item is counted. The amount to pay and the item's
        // ZahlBetrag equal the typed amount, one row is selected, and the status line is back to
        // the hint.
        const auto paidInPart = [&](int opNr, std::int64_t cents) {
            EXPECT_EQ(logic.countedOpNrs(), std::vector<int>{opNr});
            EXPECT_EQ(logic.eB, Money::fromCents(cents));
            EXPECT_EQ(logic.item(opNr)->ZahlBetrag, Money::fromCents(cents));
            EXPECT_EQ(items.selectedRows().size(), 1U);
            EXPECT_EQ(statusLine->currentMessage(), partners::kStatusBarHint);
        };

        {
            SCOPED_TRACE("freshly opened");
            // "2000" is kept as the total 200000 cents before any item is chosen, then applied to
            // 501.
            tickAndType(QStringLiteral("2000"), false);
            EXPECT_EQ(logic.eGesamtZahlBetrag, Money::fromCents(200000));
            click(501);
            paidInPart(501, 200000);
        }

        {
            SCOPED_TRACE("after Reset/TZ");
            window.findChild<QPushButton*>(QStringLiteral("bReset"))->click();
            // After Reset, "1500.50" pays 502 with 150050 cents.
            tickAndType(QStringLiteral("1500.50"), false);
            click(502);
            paidInPart(502, 150050);
        }

        {
            SCOPED_TRACE("after Zahlen");
            window.findChild<QComboBox*>(QStringLiteral("cbBank"))->setCurrentIndex(0);
            window.findChild<QPushButton*>(QStringLiteral("bZahlen"))->click();
            ASSERT_EQ(logic.item(502)->Status_Sign, QStringLiteral("B")) << qPrintable(prompts().lastMessage());
            // The merge leaves 5000.00 - 1500.50 = 3499.50 as the rest of 502.
            EXPECT_EQ(logic.item(502)->RestBetrag, Money::fromCents(349950));
            // The box works again after "Zahlen": 100 pays 503 with 10000 cents.
            tickAndType(QStringLiteral("100"), false);
            click(503);
            paidInPart(503, 10000);
        }

        {
            SCOPED_TRACE("with an item chosen first");
            window.findChild<QPushButton*>(QStringLiteral("bReset"))->click();
            // With 504 chosen first its full 5000.00 is proposed. Typing 40 then lowers it to
            // 40.00.
            click(504);
            EXPECT_EQ(logic.eB, Money::fromCents(500000));
            tickAndType(QStringLiteral("40"), true);
            paidInPart(504, 4000);
        }
    }
}

// The partners of the open-item window are read, never edited in its list.
TEST_F(PartnersWindowsTest, OpenItemWindowPartnerCellsAreNotEditable)
{
    musterWithTwoItems();
    const auto window = openDebtorWindow();
    QTreeView& partners = window->grid().master().treeView();
    // Every column of the first partner row is checked. No cell may be flagged editable, and F2
    // and a double click are tried on each.
    for (int column = 0; column < partners.model()->columnCount(); ++column) {
        const QModelIndex cell = partners.model()->index(0, column);
        EXPECT_FALSE(partners.model()->flags(cell) & Qt::ItemIsEditable) << column;
        partners.setCurrentIndex(cell);
        QTest::keyClick(&partners, Qt::Key_F2);
        QTest::mouseDClick(partners.viewport(), Qt::LeftButton, {}, partners.visualRect(cell).center());
    }
    // No line edit in the viewport means no editor was opened by any attempt.
    EXPECT_TRUE(partners.viewport()->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
    // The partner's name is unchanged after all attempts.
    EXPECT_EQ(window->grid().master().value(0, QStringLiteral("Name")), platform::db::Value(QStringLiteral("Muster AG")));
}

}  // namespace

namespace {

// This fixture builds the bookkeeping from a settings row with foreign currencies enabled.
class ForeignItemsWindowTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    ForeignItemsWindowTest() : partnertests::ShellPartnersBookkeeping(testsupport::SettingsRow().foreignCurrencies()) {}
};

TEST_F(ForeignItemsWindowTest, ItemsShowTheirCurrencyBaseAmountAndExchangeDifference)
{
    using platform::Money;
    using platform::db::Value;
    addPartner(books::AccountKind::Debtor, 10200, QStringLiteral("Europa GmbH"), QStringLiteral("EUR"));
    // The current rate turns EUR into CHF at 0.9.
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 0.9)"));
    debtorItem(701, 10200, Money::fromCents(20000));   // EUR 200.00 booked at CHF 200.00
    partners::TDebitorenOP& logic = windows().DebitorenOP();
    partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
    partners::OpenItemWindowWidget::bind(logic, &window);
    logic.sbDebitorenClick();
    window.show();
    window.grid().master().setFocusedRow(0);
    platform::grid::GridView& items = window.grid().detail();
    // In foreign-currency mode the currency, base amount and exchange difference columns are
    // visible.
    for (const char* key : {"Waehrung", "OffenerBasisBetrag", "Kursdifferenz"})
        EXPECT_TRUE(items.presentation().column(items.columnIndex(QString::fromLatin1(key))).visible) << key;
    EXPECT_EQ(items.value(0, QStringLiteral("Waehrung")), Value(QStringLiteral("EUR")));
    EXPECT_EQ(items.value(0, QStringLiteral("OffenerBasisBetrag")), Value(Money::fromCents(20000)));
    // EUR 200.00 at 0.9 is CHF 180.00 now. Against the CHF 200.00 booked, the difference is
    // -20.00, that is -2000 cents.
    EXPECT_EQ(items.value(0, QStringLiteral("Kursdifferenz")), Value(Money::fromCents(-2000)));   // now CHF 180.00
}

}  // namespace

