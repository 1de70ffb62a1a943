// The batch window typed into as a bookkeeper types: voucher numbers that never repeat, the VAT
// code typed is the code kept, a refusal names what is missing and gives the focus back to it,
// the amounts of one row stay with it, and the window shows the whole date and its pending rows.

#include "BatchWindowFixture.h"

#include "books/Messages.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/AccountPickerLists.h"
#include "journal/OpenAmountProposal.h"
#include "journal/SaveChecks.h"
#include "journal/reconciliation/Reconciliation.h"
#include "platform/grid/GridView.h"
#include "support/PersonTyping.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

using testsupport::m;
using platform::Money;

class BatchWindowTyping : public testsupport::BatchWindow {
protected:
    // Whether the field shows its text from the first character on while the cursor is at its
    // end (as after typing it, or after the window selected it).
    static bool showsFromTheFirstCharacter(QLineEdit* edit)
    {
        edit->setCursorPosition(0);
        edit->repaint();  // a field scrolls its text when it paints
        const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->selectAll();
        edit->repaint();
        return edit->cursorPositionAt(QPoint(start + 1, edit->height() / 2)) == 0;
    }
};

// The window shows the next free number, and showing takes none; a booking saved with it draws
// its own. "Buchung ändern" keeps the row's number, and a number typed ahead of the generator is
// followed by the numbers after it: none lower is handed out later.
TEST_F(BatchWindowTyping, VoucherNumbersNeverRepeat)
{
    session().State().AutoBelegNr = true;
    stapel().Init();
    open();
    const int first = shown("eBeleg_Nr").toInt();
    ASSERT_GT(first, 0);
    EXPECT_EQ(books::generatorValue(connection(), books::Generator::BelegNr), first - 1);
    typeBooking(4000, 1020, "100.00");
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 1));

    click("bBuchungUndo");
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first));
    type("cbStammText", QStringLiteral("Material neu"));
    click("cxButton2");
    EXPECT_EQ(pendingRows()[0].Text1, QStringLiteral("Material neu"));
    EXPECT_EQ(pendingRows()[0].Beleg_Nr, QString::number(first)) << "the changed row keeps its number";
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 1));
    click("bBuchungUndo");
    click("bResetUndo");
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 1));

    typeBooking(4000, 1020, "20.00");
    type("eBeleg_Nr", QString::number(first + 3));
    click("cxButton2");
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 4));
    typeBooking(4000, 1020, "30.00");
    click("cxButton2");
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 5));
    QStringList numbers;
    for (const books::CBuchungRow& row : pendingRows())
        numbers << row.Beleg_Nr;
    EXPECT_EQ(numbers, (QStringList{QString::number(first), QString::number(first + 3), QString::number(first + 4)}));

    // A save that fails after its number was drawn leaves the number in the field, and the save
    // made again carries it: none is lost.
    execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    execute(QStringLiteral("create trigger T_FAIL for CBuchung before insert as begin "
                           "if (new.Text1 = 'Fehler') then exception E_TEST; end"));
    typeBooking(4000, 1020, "40.00");
    type("cbStammText", QStringLiteral("Fehler"));
    click("cxButton2");
    EXPECT_EQ(prompts().lastMessage(), books::messages::kDbErrorRollback);
    ASSERT_EQ(pendingRows().size(), 3u);
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 5));
    type("cbStammText", QStringLiteral("Material"));
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 4u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(pendingRows()[3].Beleg_Nr, QString::number(first + 5));
    EXPECT_EQ(books::generatorValue(connection(), books::Generator::BelegNr), first + 5);
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(first + 6));
}

// Typing the code shown keeps it (type-ahead does not move on to "V77N"); the VAT amount follows
// every change of code, amount and account.
TEST_F(BatchWindowTyping, TheTypedVatCodeIsKeptAndItsAmountFollowsEveryChange)
{
    open();
    typeBooking(1020, 3200, "107.70");
    auto* code = field<QComboBox>("cbMwSt");
    auto* vat = field<QLabel>("ceMwStBetrag");
    ASSERT_EQ(code->currentData().toString(), QStringLiteral("V77"));
    EXPECT_EQ(vat->text(), m("7.70").toDisplayString());

    // The code is taken when its typing ends (Tab).
    type("cbMwSt", QStringLiteral("V77"));
    EXPECT_EQ(code->currentData().toString(), QStringLiteral("V77"));
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("V77"));
    EXPECT_EQ(vat->text(), m("7.70").toDisplayString());

    type("cbMwSt", QStringLiteral("V77N"));
    EXPECT_EQ(code->currentData().toString(), QStringLiteral("V77N"));
    EXPECT_TRUE(code->currentText().startsWith(QStringLiteral("V77N  ")));   // shown with its description
    EXPECT_EQ(vat->text(), m("8.29").toDisplayString());   // 7.7 % of the net 107.70
    // The shorter code typed in full goes back to it, though "V77N" starts the same.
    type("cbMwSt", QStringLiteral("V77"));
    EXPECT_EQ(code->currentData().toString(), QStringLiteral("V77"));
    type("cbMwSt", QStringLiteral("V77N"));

    type("eBasisBetrag", QStringLiteral("200.00"));
    EXPECT_EQ(vat->text(), m("15.40").toDisplayString());
    type("cbSoll", QStringLiteral("4000"));   // the expense proposes its own code, gross-based
    EXPECT_EQ(code->currentData().toString(), QStringLiteral("E77"));
    EXPECT_EQ(vat->text(), m("14.30").toDisplayString());
}

// The window's pickers take the keys as a person types them, though the window and Enter see each
// key first: Backspace takes one back with the list closed or open, Shift for a code's capitals
// ends nothing, and Escape drops what was typed.
TEST_F(BatchWindowTyping, ThePickersTakeEveryKeyAPersonTypes)
{
    using testsupport::keyboardWidget;
    using testsupport::typeAsAPerson;
    open();
    auto* soll = field<QComboBox>("cbSoll");
    soll->setFocus();
    typeAsAPerson(QStringLiteral("101\b20"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Tab);
    EXPECT_EQ(stapel().cbSoll.Text(), label(1020));

    soll->setFocus();
    QTest::keyClick(soll, Qt::Key_F4);
    ASSERT_EQ(QApplication::activePopupWidget(), soll->view()->window());
    typeAsAPerson(QStringLiteral("30\b\b4000"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));

    typeAsAPerson(QStringLiteral("1000"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Escape);
    EXPECT_EQ(soll->currentText(), label(4000));
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));

    typeBooking(1020, 3200, "107.70");
    auto* code = field<QComboBox>("cbMwSt");
    code->setFocus();
    typeAsAPerson(QStringLiteral("V77N"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Tab);
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("V77N"));
    EXPECT_EQ(field<QLabel>("ceMwStBetrag")->text(), m("8.29").toDisplayString());
}

// "1020" typed into "Abstimmkonto" (F6) is taken when its typing ends: nothing acts on the "1"
// that shows "1000 Kasse" on the way. Without a pending row the account is then refused with
// "Bitte wählen Sie die Start-Buchung!", once; with one it becomes the reconciliation account.
TEST_F(BatchWindowTyping, TheReconciliationAccountIsTakenWhenItsTypingEnds)
{
    open();
    auto* account = field<QComboBox>("cbAbstimmkonto");
    const auto typeAccount = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), account);
        QTest::keyClicks(account, QStringLiteral("1020"));
        EXPECT_EQ(account->currentText(), label(1020));
        EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
        EXPECT_EQ(stapel().Abstimmung().cbAbstimmkonto.current(), nullptr);
        QTest::keyClick(account, Qt::Key_Tab);
    };
    typeAccount();
    EXPECT_EQ(prompts().messages(), QStringList{journal::kStartBuchungText});
    EXPECT_EQ(stapel().Abstimmung().cbAbstimmkonto.current(), nullptr);

    prompts().clearMessages();
    typeBooking(4000, 1020, "40.00");
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    typeAccount();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    ASSERT_NE(stapel().Abstimmung().cbAbstimmkonto.current(), nullptr);
    EXPECT_EQ(stapel().Stapel_AbstimmKonto_Nr, 1020);
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>("ceAbstimmSumme"));
}

// An account of the chart that a picker leaves out, typed in full, is refused whole with the
// reason: the choice stays as it was and the keyboard stays in the picker, where the next number
// typed is taken.
TEST_F(BatchWindowTyping, AnAccountThePickerLeavesOutIsRefusedWithTheReason)
{
    execute(QStringLiteral("update Konto set MwSt_Konto = 'M' where Konto_Nr = 2200"));
    ASSERT_TRUE(reloadCollection());
    open();
    // A pending row to start the reconciliation at.
    typeBooking(4000, 1020, "40.00");
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    const struct {
        const char* picker;
        const char* typed;
        QString reason;
    } cases[] = {
        {"cbSoll", "1100", journal::kSammelkontoDebitorenText.arg(label(1100))},   // "110" showed 1109
        {"cbHaben", "2000", journal::kSammelkontoKreditorenText.arg(label(2000))}, // "2000" begins 200001
        {"cbAbstimmkonto", "2200", journal::kKeinAbstimmkontoText.arg(label(2200))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        prompts().clearMessages();
        auto* picker = field<QComboBox>(c.picker);
        picker->setFocus();
        const QString before = picker->currentText();
        QTest::keyClicks(picker, QString::fromLatin1(c.typed));
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_EQ(prompts().messages(), QStringList{c.reason});
        EXPECT_EQ(picker->currentText(), before);
        EXPECT_EQ(QApplication::focusWidget(), picker);
        QTest::keyClicks(picker, QStringLiteral("1000"));
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_EQ(picker->currentText(), label(1000));
    }
    EXPECT_EQ(stapel().cbSoll.Text(), label(1000));
    EXPECT_EQ(stapel().cbHaben.Text(), label(1000));
    EXPECT_EQ(stapel().Stapel_AbstimmKonto_Nr, 1000);
}

// "Bitte vervollständigen Sie die Eingaben!" says what is missing, and the cursor is back there.
TEST_F(BatchWindowTyping, AMissingInputIsNamedAndTheFocusGoesBackToIt)
{
    open();
    type("cxDateEdit1", QStringLiteral("10.03.2025"));
    type("cbSoll", QStringLiteral("4000"));
    type("eBasisBetrag", QStringLiteral("100.00"));
    click("cxButton2");
    EXPECT_EQ(prompts().lastMessage(), journal::IncompleteInputText({QStringLiteral("Haben")}));
    QTest::qWait(0);
    EXPECT_EQ(QApplication::focusWidget(), field<QComboBox>("cbHaben"));
    EXPECT_TRUE(window->isActiveWindow());
    EXPECT_TRUE(pendingRows().empty());
}

// A foreign amount belongs to its row: the CHF row after an EUR row has none; and each new row
// names who saved it at once.
TEST_F(BatchWindowTyping, AForeignAmountStaysWithItsRowAndANewRowNamesItsUser)
{
    open();
    type("cxDateEdit1", QStringLiteral("10.03.2025"));
    type("cbSoll", QStringLiteral("1025"));
    type("cbHaben", QStringLiteral("3200"));
    type("eFWBetrag", QStringLiteral("100.00"));
    EXPECT_EQ(shown("eBasisBetrag"), m("108.00").toDisplayString());
    click("cxButton2");
    type("cbSoll", QStringLiteral("1020"));
    type("eBasisBetrag", QStringLiteral("50.00"));
    click("cxButton2");
    const std::vector<books::CBuchungRow> rows = pendingRows();
    ASSERT_EQ(rows.size(), 2u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows[0].Betrag, m("100.00"));
    EXPECT_EQ(rows[0].FremdWaehrung, QStringLiteral("EUR"));
    EXPECT_TRUE(rows[1].Betrag.isZero());
    EXPECT_NE(rows[1].FremdWaehrung, QStringLiteral("EUR"));

    platform::grid::GridView& grid = window->pendingGrid();
    ASSERT_EQ(grid.displayedRowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(grid.treeView().model()->index(row, grid.columnIndex(QStringLiteral("BENUTZER"))).data().toString(),
                  QStringLiteral("SYSDBA"));
}

// An open item in euros proposes its foreign amount and the base amount at today's rate.
TEST_F(BatchWindowTyping, AProposedForeignAmountComesWithItsBaseAmount)
{
    invoice(100002, QStringLiteral("R-9"), "500.00");
    stapel().Init();
    open();
    type("cxDateEdit1", QStringLiteral("15.03.2025"));
    type("cbSoll", QStringLiteral("1025"));
    type("cbHaben", QStringLiteral("100002"));
    auto* reference = field<QLineEdit>("eOPBeleg_Nr");
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_R);
    QTest::keyClick(reference, Qt::Key_Backspace);
    QTest::keyClick(reference, Qt::Key_Tab);   // left empty: said, and the cursor stays
    EXPECT_EQ(prompts().lastMessage(), journal::kOPBelegFehltText);
    QTest::qWait(0);
    EXPECT_EQ(QApplication::focusWidget(), reference);
    type("eOPBeleg_Nr", QStringLiteral("R-9"));
    EXPECT_EQ(shown("eFWBetrag"), m("500.00").toDisplayString());
    EXPECT_EQ(shown("eBasisBetrag"), m("540.00").toDisplayString());   // at 1.08
}

// A credit note to a debtor without open items is typed through as any booking: "OPBeleg Nr" is
// grey and Tab passes it, nothing asks for it, and the amount and text land in their fields.
TEST_F(BatchWindowTyping, ACreditNoteWithoutItemsIsTypedPastTheReference)
{
    open();
    type("cxDateEdit1", QStringLiteral("12.03.2025"));
    type("cbSoll", QStringLiteral("3200"));
    type("cbHaben", QStringLiteral("100001"));
    auto* reference = field<QLineEdit>("eOPBeleg_Nr");
    EXPECT_FALSE(reference->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), field<QLineEdit>("eBeleg_Nr"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field<QLineEdit>("eBasisBetrag"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("107.70"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The revenue's own output-tax code splits nothing for a credit note: its discount code does.
    type("cbMwSt", QStringLiteral("S77"));
    type("cbStammText", QStringLiteral("Gutschrift Rabatt"));
    click("cxButton2");
    EXPECT_FALSE(prompts().messages().contains(journal::kOPBelegFehltText));
    const std::vector<books::CBuchungRow> rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows[0].BasisBetrag, m("107.70"));
    EXPECT_EQ(rows[0].Text1, QStringLiteral("Gutschrift Rabatt"));
    EXPECT_EQ(rows[0].OPBeleg_Nr, QStringLiteral("0"));
    EXPECT_TRUE(reference->text().isEmpty());
}

// The invoice and its credit note entered in one sitting: the panel lists the invoice saved in the
// batch for the credit note on the entry line, "OPBeleg Nr" takes its voucher, the amount typed
// before it stays, and "Stapel buchen" posts the invoice before the note that names it.
TEST_F(BatchWindowTyping, TheCreditNoteNamesTheInvoiceSavedBeforeIt)
{
    open();
    typeBooking(100001, 3200, "1077.00");
    type("eBeleg_Nr", QStringLiteral("R-7"));
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    type("cbSoll", QStringLiteral("3200"));
    type("cbHaben", QStringLiteral("100001"));
    type("eBeleg_Nr", QStringLiteral("G-7"));
    auto* reference = field<QLineEdit>("eOPBeleg_Nr");
    auto* panel = field<QTreeWidget>("gOP");
    EXPECT_TRUE(reference->isEnabled());
    ASSERT_EQ(panel->topLevelItemCount(), 1);
    EXPECT_EQ(panel->topLevelItem(0)->text(3), QStringLiteral("R-7"));

    type("eBasisBetrag", QStringLiteral("107.70"));
    type("eOPBeleg_Nr", QStringLiteral("R-7"));
    EXPECT_EQ(shown("eBasisBetrag"), m("107.70").toDisplayString());
    type("cbMwSt", QStringLiteral("0"));   // no VAT
    click("cxButton2");
    const std::vector<books::CBuchungRow> rows = pendingRows();
    ASSERT_EQ(rows.size(), 2u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows[1].OPBeleg_Nr, QStringLiteral("R-7"));
    EXPECT_EQ(rows[1].BasisBetrag, m("107.70"));

    click("bStapelBuchen");
    ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    ASSERT_TRUE(item(100001, QStringLiteral("R-7")).has_value());
    EXPECT_EQ(item(100001, QStringLiteral("R-7"))->OffenerBasisBetrag, m("969.30"));
    EXPECT_FALSE(item(100001, QStringLiteral("G-7")).has_value());
}

// At its opening size the window shows the whole date typed, its first digit too, and a good part
// of the batch.
TEST_F(BatchWindowTyping, TheOpeningSizeShowsTheWholeDateAndTheBatch)
{
    for (int i = 1; i <= 20; ++i) {
        books::CBuchungRow row;
        row.CBuchung_Nr = i;
        row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 10);
        row.Beleg_Nr = QString::number(i);
        row.Soll = label(4000);
        row.Haben = label(1020);
        row.BasisBetrag = m("10.00");
        session().DataModule1().PendingBookings().insert(row);
    }
    open();
    auto* date = field<QLineEdit>("cxDateEdit1");
    for (const char* typed : {"01.01.2026", "28.02.2026"}) {
        type("cxDateEdit1", QString::fromLatin1(typed));
        EXPECT_EQ(date->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(showsFromTheFirstCharacter(date)) << typed;
    }
    QTreeView& view = window->pendingGrid().treeView();
    const int rowHeight =
        view.visualRect(view.model()->index(0, window->pendingGrid().columnIndex(QStringLiteral("BELEGDATUM")))).height();
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(view.viewport()->height() / rowHeight, 8);
}

// A space typed into a split box while the voucher's lines fall short of the total asks before
// the split ends: "Nein" keeps the box checked and the entry on.
TEST_F(BatchWindowTyping, AKeyInASplitBoxAsksBeforeTheSplitEnds)
{
    open();
    type("ceTotalSplitBetrag", QStringLiteral("1000.00"));
    auto* box = field<QCheckBox>("cSollSplit");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(stapel().Split().active(stapel()));
    typeBooking(4000, 1020, "400.00");
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();

    const QString question =
        journal::split::kSplitBeendenText.arg(m("400.00").toDisplayString(), m("1000.00").toDisplayString());
    prompts().expectQuestion(false, question);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(stapel().Split().active(stapel()));
    prompts().expectQuestion(true, question);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(stapel().Split().active(stapel()));
    EXPECT_EQ(pendingRows().size(), 1u);
    EXPECT_EQ(prompts().pendingExpectations(), QStringList());
}

}  // namespace

// A receipt typed against a debtor's invoice and posted with "Stapel buchen": the balances under
// Soll and Haben and the panel "Offener Posten" show what the batch booked. Back at the front after
// a payment booked in another window, they show that too; the voucher proposed stays the next free.
namespace {

TEST_F(BatchWindowTyping, TheBalancesAndThePanelFollowTheBooksAfterStapelBuchenAndAtTheFront)
{
    session().State().AutoBelegNr = true;
    invoice(100001, QStringLiteral("R-1"), "1000.00");
    stapel().Init();
    open();
    const Money bank = saldo(1020);
    auto* panel = field<QTreeWidget>("gOP");
    const auto shownBalances = [this] {
        return QStringList{field<QLabel>("ceSaldoSollKonto")->text(), field<QLabel>("ceSaldoHabenKonto")->text()};
    };
    const auto panelLine = [panel] {
        return panel->topLevelItemCount() == 1 ? panel->topLevelItem(0)->text(3) + QLatin1Char(' ') + panel->topLevelItem(0)->text(1)
                                               : QStringLiteral("%1 lines").arg(panel->topLevelItemCount());
    };
    type("cxDateEdit1", QStringLiteral("20.03.2025"));
    type("cbSoll", QStringLiteral("1020"));
    type("cbHaben", QStringLiteral("100001"));
    EXPECT_EQ(shownBalances(), (QStringList{bank.toDisplayString(), m("1000.00").toDisplayString()}));
    type("eOPBeleg_Nr", QStringLiteral("R-1"));
    type("eBasisBetrag", QStringLiteral("400.00"));
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();

    click("bStapelBuchen");
    ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(shownBalances(), (QStringList{(bank + m("400.00")).toDisplayString(), m("600.00").toDisplayString()}));
    EXPECT_EQ(panelLine(), QStringLiteral("R-1 ") + m("600.00").toDisplayString());
    EXPECT_EQ(shown("eBeleg_Nr"), QString::number(books::generatorValue(connection(), books::Generator::BelegNr) + 1));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-1"), "100.00")).committed());
    EXPECT_EQ(panelLine(), QStringLiteral("R-1 ") + m("600.00").toDisplayString()) << "read when the window comes back";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(shownBalances(), (QStringList{(bank + m("500.00")).toDisplayString(), m("500.00").toDisplayString()}));
    EXPECT_EQ(panelLine(), QStringLiteral("R-1 ") + m("500.00").toDisplayString());
    EXPECT_EQ(bookViolations(), QStringList());
}

}  // namespace
