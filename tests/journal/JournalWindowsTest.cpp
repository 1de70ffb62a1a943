// The windows: the batch window's keys, tab order, Enter in the text field and what it shows
// by the bookkeeping's settings; the lock dialog, the template list's navigator and the texts.

#include "BatchWindowFixture.h"

#include "journal/NamedItemCheck.h"

#include "app/TForm1.h"
#include "books/BookkeepingState.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/Statements.h"
#include "app/ui/EnterKeyFilter.h"
#include "journal/BookingLock.h"
#include "journal/BookingTexts.h"
#include "journal/RecurringTemplates.h"
#include "journal/TBookingStapel.h"
#include "journal/BatchPosting.h"
#include "books/Messages.h"
#include "journal/ui/BookingStapelWindow.h"
#include "journal/ui/BookingTextsDialog.h"
#include "journal/ui/LockDateDialog.h"
#include "journal/ui/TemplateDialogs.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QTreeView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::m;
using testsupport::BatchWindow;

// qWait(0) lets pending events run before the focused widget is checked. Choosing 4000 against
// 1020 proposes the E77 code.
TEST_F(BatchWindow, TabWalksTheEntryLineAndEnterInTheTextSaves)
{
    open();
    EXPECT_TRUE(stapel().Showing);
    QTest::qWait(0);
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>("cxDateEdit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field<QComboBox>("cbSoll"));
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    EXPECT_EQ(field<QComboBox>("cbMwSt")->currentText(), QStringLiteral("E77  7.7 % (inkl.)"));
    stapel().eBasisBetrag.setValue(m("107.70"));
    auto* text = field<QComboBox>("cbStammText");
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Material"));
    // Return in the text field saves the line into the batch without OK being pressed, and focus
    // goes back to the date for the next line.
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(pendingRows()[0].Text1, QStringLiteral("Material"));
    EXPECT_EQ(window->pendingGrid().displayedRowCount(), 1);
    QTest::qWait(0);
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>("cxDateEdit1"));
}

// Ctrl+X swaps Soll and Haben. F7 moves focus into the pending grid. Closing the window clears
// Showing and sets b1Buchung again.
TEST_F(BatchWindow, CtrlXSwapsAndF7ReachesThePendingGrid)
{
    open();
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field<QComboBox>("cbSoll")->currentText(), label(1020));
    EXPECT_EQ(field<QComboBox>("cbHaben")->currentText(), label(4000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QTest::qWait(0);
    EXPECT_TRUE(window->pendingGrid().isAncestorOf(QApplication::focusWidget()));
    window->close();
    EXPECT_FALSE(stapel().Showing);
    EXPECT_TRUE(stapel().b1Buchung);
}

// UStFrei hides the VAT list and the MWST_CODE column. The second open, with VAT in use and
// KPandFW false, shows the VAT list and hides the foreign amount field and the BETRAG column. The
// window is closed between the two opens.
TEST_F(BatchWindow, ShowsForeignAmountAndVatByTheBookkeepingsSettings)
{
    session().State().UStFrei = true;
    open();
    EXPECT_FALSE(field<QComboBox>("cbMwSt")->isVisible());
    EXPECT_TRUE(field<QLineEdit>("eFWBetrag")->isVisible());
    EXPECT_FALSE(window->pendingGrid().visibleColumnKeys().contains(QStringLiteral("MWST_CODE")));
    window->close();
    session().State().UStFrei = false;
    session().State().KPandFW = false;
    open();
    EXPECT_TRUE(field<QComboBox>("cbMwSt")->isVisible());
    EXPECT_FALSE(field<QLineEdit>("eFWBetrag")->isVisible());
    EXPECT_FALSE(window->pendingGrid().visibleColumnKeys().contains(QStringLiteral("BETRAG")));
}

TEST_F(BatchWindow, LeavingTheReferenceFillsThePanelOffenerPosten)
{
    // The invoice is dated 10 March and paid on 15 March, within the 10 discount days, so the
    // proposal is 1000.00 less 2 %, which is 980.00.
    setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
    invoice(100001, QStringLiteral("R-1"), "1000.00");
    stapel().Init();
    open();
    stapel().cxDateEdit1 = QDate(2025, 3, 15);
    choose("cbSoll", 1020);
    choose("cbHaben", 100001);
    auto* reference = field<QLineEdit>("eOPBeleg_Nr");
    ASSERT_TRUE(reference->isEnabled());
    reference->setFocus();
    QTest::keyClicks(reference, QStringLiteral("R-1"));
    // Tab leaves the field, which runs its exit handling and fills the open items panel.
    QTest::keyClick(reference, Qt::Key_Tab);

    auto* panel = field<QTreeWidget>("gOP");
    const QTreeWidgetItem* header = panel->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Belegdatum"));
    EXPECT_EQ(header->text(1), QStringLiteral("Betrag"));
    EXPECT_EQ(header->text(2), QStringLiteral("Text"));
    ASSERT_EQ(panel->topLevelItemCount(), 1);
    EXPECT_EQ(panel->topLevelItem(0)->text(0), QStringLiteral("10.03.2025"));
    EXPECT_EQ(panel->topLevelItem(0)->text(1), m("1000.00").toDisplayString());
    EXPECT_EQ(panel->topLevelItem(0)->text(2), QStringLiteral("Rechnung R-1"));
    EXPECT_EQ(field<QLineEdit>("eBasisBetrag")->text(), m("980.00").toDisplayString());

    // A reference that nobody owns is said to be none of the partner's and stays to be corrected;
    // the partner's items are listed to choose from.
    reference->setFocus();
    // "X-9" belongs to no item. The message names the reference and the partner, the text stays
    // for correction, and the panel lists the partner's R-1 to choose from.
    reference->selectAll();
    QTest::keyClicks(reference, QStringLiteral("X-9"));
    QTest::keyClick(reference, Qt::Key_Tab);
    EXPECT_EQ(reference->text(), QStringLiteral("X-9"));
    EXPECT_TRUE(prompts().lastMessage().startsWith(journal::kKeinOPText.arg(QStringLiteral("X-9"), label(100001))));
    EXPECT_TRUE(reference->isEnabled());
    ASSERT_EQ(panel->topLevelItemCount(), 1);
    EXPECT_EQ(panel->topLevelItem(0)->text(3), QStringLiteral("R-1"));
}

TEST_F(BatchWindow, APaymentListsThePartnersOpenItemsAndADoubleClickTakesOne)
{
    setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
    invoice(100001, QStringLiteral("R-1"), "1000.00");
    invoice(100001, QStringLiteral("R-2"), "250.00");
    stapel().Init();
    open();
    stapel().cxDateEdit1 = QDate(2025, 3, 15);
    choose("cbSoll", 1020);
    // The debtor's two invoices are listed as soon as it is chosen as Haben, before any reference
    // has been typed.
    choose("cbHaben", 100001);   // a receipt from the debtor: which invoice does it settle?
    auto* panel = field<QTreeWidget>("gOP");
    EXPECT_EQ(panel->headerItem()->text(3), QStringLiteral("Beleg Nr"));
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    EXPECT_EQ(panel->topLevelItem(0)->text(3), QStringLiteral("R-1"));
    EXPECT_EQ(panel->topLevelItem(1)->text(1), m("250.00").toDisplayString());
    // Emitting the signal acts as a double click on the R-1 row.
    emit panel->itemDoubleClicked(panel->topLevelItem(0), 0);
    EXPECT_EQ(field<QLineEdit>("eOPBeleg_Nr")->text(), QStringLiteral("R-1"));
    EXPECT_EQ(field<QLineEdit>("eBasisBetrag")->text(), m("980.00").toDisplayString());
    // After the choice the panel narrows to the one item taken.
    ASSERT_EQ(panel->topLevelItemCount(), 1) << "now what was booked against R-1";
}

// With E77 at 7.7 % inclusive, 107.70 holds 7.70 VAT, because 107.70 / 1.077 = 100.00. The preview
// shows this while the amount is still being typed.
TEST_F(BatchWindow, TheVatPreviewFollowsTypingAndAnImpossibleDateIsNamed)
{
    open();
    choose("cbSoll", 4000);
    choose("cbHaben", 1020);
    ASSERT_EQ(stapel().cbMwSt.Text(), QStringLiteral("E77"));
    auto* amount = field<QLineEdit>("eBasisBetrag");
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("107.70"));
    EXPECT_EQ(field<QLabel>("ceMwStBetrag")->text(), m("7.70").toDisplayString()) << "before the field is left";

    auto* date = field<QLineEdit>("cxDateEdit1");
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("31.02.2025"));
    QTest::keyClick(date, Qt::Key_Tab);
    // 31 February is no date, so the message names the field and the text that was typed.
    const QString named = books::messages::invalidDate(QStringLiteral("Belegdatum"), QStringLiteral("31.02.2025"));
    EXPECT_EQ(prompts().lastMessage(), named);
    prompts().clearMessages();
    stapel().OKBtnClick();
    // OK repeats the date message and saves nothing.
    EXPECT_EQ(prompts().lastMessage(), named) << "not \"Bitte vervollständigen Sie die Eingaben!\"";
    EXPECT_TRUE(pendingRows().empty());
}

// F8 puts focus on cSollSplit. Checking cHabenSplit locks the voucher number for every line of the
// split.
TEST_F(BatchWindow, F8ReachesTheSplitWhoseVoucherAndSumAccountStayAndSplitRowsShowGreen)
{
    open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QTest::qWait(0);
    auto* soll = field<QCheckBox>("cSollSplit");
    ASSERT_EQ(QApplication::focusWidget(), soll);
    field<QCheckBox>("cHabenSplit")->click();
    EXPECT_TRUE(field<QLineEdit>("eBeleg_Nr")->isReadOnly());
    field<QLineEdit>("ceTotalSplitBetrag")->setText(QStringLiteral("1000.00"));
    stapel().Split().ceTotalSplitBetrag.setText(QStringLiteral("1000.00"));
    choose("cbSoll", 100001);
    choose("cbHaben", 3200);
    stapel().cxDateEdit1 = QDate(2025, 3, 10);
    stapel().eBasisBetrag.setValue(m("400.00"));
    field<QPushButton>("cxButton2")->click();
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    // Of the 1000.00 total, 400.00 has been booked, so the remaining 600.00 is proposed for the
    // next line.
    EXPECT_EQ(field<QLineEdit>("eBasisBetrag")->text(), m("600.00").toDisplayString());
    EXPECT_EQ(field<QComboBox>("cbSoll")->focusPolicy(), Qt::ClickFocus);  // the debtor stays
    EXPECT_EQ(field<QComboBox>("cbHaben")->focusPolicy(), Qt::StrongFocus);
    const QModelIndex split = window->pendingGrid().treeView().model()->index(
        0, window->pendingGrid().columnIndex(QStringLiteral("SPLIT")));
    // A split row's SPLIT cell is drawn green with black text.
    EXPECT_EQ(split.data(Qt::BackgroundRole).value<QColor>(), QColor(0xD0, 0xFD, 0xC8));
    EXPECT_EQ(split.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // Leaving the split unchecks it, makes the voucher number editable again and gives Soll back
    // its tab focus.
    field<QPushButton>("bExitSplit")->click();
    EXPECT_FALSE(soll->isChecked());
    EXPECT_FALSE(field<QLineEdit>("eBeleg_Nr")->isReadOnly());
    EXPECT_EQ(field<QComboBox>("cbSoll")->focusPolicy(), Qt::StrongFocus);
}

// "Stapel buchen" keeps a row it refused and marks it; every row shows the user who saved it.
TEST_F(BatchWindow, ARefusedRowIsMarkedAndEachRowNamesWhoSavedIt)
{
    // A debtor against a creditor, put straight into the pending bookings, which "Stapel buchen"
    // refuses.
    books::CBuchungRow refused;
    refused.CBuchung_Nr = 501;
    refused.BelegDatum = refused.BuchungsDatum = QDate(2025, 3, 10);
    refused.Beleg_Nr = QStringLiteral("K-1");
    refused.Text1 = QStringLiteral("Kombination");
    refused.Soll = label(100001);
    refused.Haben = label(200001);
    refused.BasisBetrag = m("40.00");
    session().DataModule1().PendingBookings().insert(refused);
    open();
    field<QPushButton>("bStapelBuchen")->click();
    ASSERT_EQ(pendingRows().size(), 1u);
    // The refused row stays in the batch, and the message names the row and both partners.
    EXPECT_EQ(prompts().messages(),
              QStringList{journal::PendingRowMessage(refused, posting::kDebitorGegenKreditorText.arg(QStringLiteral("100001 Muster AG"), QStringLiteral("200001 Lieferant AG")))});

    platform::grid::GridView& grid = window->pendingGrid();
    ASSERT_EQ(grid.displayedRowCount(), 1);
    const QAbstractItemModel& model = *grid.treeView().model();
    const QModelIndex text = model.index(0, grid.columnIndex(QStringLiteral("TEXT1")));
    // The refused row's text cell is drawn red, and BENUTZER shows the saving user, SYSDBA.
    EXPECT_EQ(text.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xD2, 0xD2));
    const QModelIndex owner = model.index(0, grid.columnIndex(QStringLiteral("BENUTZER")));
    EXPECT_EQ(owner.data(Qt::DisplayRole).toString(), QStringLiteral("SYSDBA"));
}

// A code saved in the VAT code editor reaches the open batch window's VAT list and the posting
// window's at once; the code chosen in the entry line stays chosen.
TEST_F(BatchWindow, TheVatListsFollowACodeSavedInTheEditor)
{
    open();
    auto* codes = field<QComboBox>("cbMwSt");
    // V77 is chosen first so that the test can show the choice survives the list being refilled.
    // V81 does not exist yet.
    codes->setCurrentIndex(codes->findData(QStringLiteral("V77")));
    ASSERT_EQ(codes->findData(QStringLiteral("V81")), -1);
    execute(QStringLiteral("update Konto set MwSt_Konto = 'M' where Konto_Nr = 2200"));
    closing::Statements& statements = session().Statements();
    // The callback fills in code V81 at 8.1 % on account 2200 and presses the editor's save button
    // when bNeuerUStSatz opens it.
    session().dialogs().bind(statements.MwStDAErfassung(), [](closing::TMwStDAErfassung& editor) {
        editor.eMwSt_Code = QStringLiteral("V81");
        editor.eBeschreibung = QStringLiteral("Umsatzsteuer 8.1 %");
        editor.eProzent_Aktuell.setValue(m("8.1"));
        editor.cxComboBox2.setItemIndex(editor.cxComboBox2.IndexOf(QStringLiteral("2200 Geschuldete MWST")));
        editor.cxButton1Click();
    });
    statements.VatCodes().sbMWSTClick();
    statements.VatCodes().bNeuerUStSatz();
    ASSERT_TRUE(statements.MwStDAErfassung().Saved) << prompts().lastMessage().toStdString();

    // The new code is in the open batch window's list, V77 is still the current choice, and the
    // posting engine's list holds V81 with 8.1 %.
    EXPECT_GE(codes->findData(QStringLiteral("V81")), 0);
    EXPECT_EQ(codes->currentData().toString(), QStringLiteral("V77"));
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("V77"));
    ASSERT_GE(engine().cbMwSt.IndexOf(QStringLiteral("V81")), 0);
    EXPECT_DOUBLE_EQ(engine().cbMwSt.item(engine().cbMwSt.IndexOf(QStringLiteral("V81"))).object.Prozent, 8.1);
}

TEST_F(BatchWindow, TheLockDialogStaysOpenWithoutADate)
{
    journal::TSperr& sperr = session().Sperr();
    sperr.FormShow();
    journal::LockDateDialog dialog(sperr);
    dialog.show();
    // With no date, OK leaves the dialog open and asks for a date.
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts().lastMessage(), journal::kDatumEingebenText);
    sperr.cxDateEdit1 = QDate(2025, 2, 28);
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_FALSE(dialog.isVisible());
    // With a date, the dialog closes and the lock date is stored as text in dd.MM.yyyy form.
    EXPECT_EQ(session().State().DatumSperre, QStringLiteral("28.02.2025"));
}

TEST_F(BatchWindow, TheTemplateListOffersOnlyItsButtonsWithTheirHints)
{
    execute(QStringLiteral("insert into RBuchung (ID, Bezeichnung) values (1, 'Miete')"));
    journal::TemplateListDialog dialog(session().ReturnBuchung(), session().Form1().cxLocalizer1);
    EXPECT_EQ(dialog.size(), QSize(594, 400));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Repetitive Buchungen"));
    auto* navigator = dialog.findChild<platform::grid::NavigatorBar*>(QStringLiteral("Navigator"));
    ASSERT_TRUE(navigator);
    // The navigator has no First button, and GotoBookmark carries its hint.
    EXPECT_FALSE(navigator->button(platform::grid::NavigatorButton::First));
    EXPECT_EQ(navigator->button(platform::grid::NavigatorButton::GotoBookmark)->toolTip(), QStringLiteral("Gehe zu Bookmark"));
    // The delete question is answered yes, so the one template is removed from the table and from
    // the grid.
    prompts().expectQuestion(true);
    navigator->button(platform::grid::NavigatorButton::Delete)->click();
    EXPECT_EQ(rows("RBuchung"), 0);
    EXPECT_EQ(dialog.grid().displayedRowCount(), 0);
}

TEST_F(BatchWindow, TheTextsDialogListsAscending)
{
    // The texts are inserted out of order, and the dialog shows them ascending.
    for (const char* text : {"Zins", "Bankspesen", "Miete"})
        session().BTexte().insertText(QString::fromUtf8(text));
    session().BTexte().FormShow();
    journal::BookingTextsDialog dialog(session().BTexte(), session().Form1().cxLocalizer1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Buchungs-Stammtexte"));
    const auto shown = dialog.grid().snapshot(platform::grid::DetailRows::Omitted);
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[0].cells.at(0), QStringLiteral("Bankspesen"));
    EXPECT_EQ(shown.rows[2].cells.at(0), QStringLiteral("Zins"));
}

TEST_F(BatchWindow, TheNameDialogsCloseBoxCancels)
{
    journal::TRBuchung& name = stapel().RBuchung();
    name.FormShow();
    journal::TemplateNameDialog dialog(name);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rep-Buchung"));
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"))->setText(QStringLiteral("Miete"));
    // The close box leaves Accepted false even though a name was typed.
    dialog.close();
    EXPECT_FALSE(name.Accepted);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("cxTextEdit1")), QStringLiteral("Miete"));
    // Only OK accepts the dialog and takes the typed name.
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_TRUE(name.Accepted);
    EXPECT_EQ(name.RBezeichnung, QStringLiteral("Miete"));
}

}  // namespace

namespace {

// In the new period's file (the year before closed, the clock still in December) the voucher date
// proposed lies in the open period: today while it does, else its first or last day.
TEST_F(BatchWindow, TheVoucherDateProposedLiesInTheOpenPeriod)
{
    books::BookkeepingState& state = session().State();
    state.Periode_Beginn = QStringLiteral("01.01.2027");
    state.Periode_Ende = QStringLiteral("31.12.2027");
    struct Case {
        QDate today;
        const char* shown;
    };
    // Before the period the proposal is its first day. Within it, today is proposed. After it, the
    // proposal is its last day. In each case leaving the date field accepts the date proposed.
    for (const Case& c : {Case{QDate(2026, 12, 14), "01.01.2027"}, Case{QDate(2027, 3, 10), "10.03.2027"},
                          Case{QDate(2028, 1, 5), "31.12.2027"}}) {
        SCOPED_TRACE(c.shown);
        clock().set(c.today);
        open();
        EXPECT_EQ(field<QLineEdit>("cxDateEdit1")->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(stapel().cxDateEdit1Exit()) << prompts().lastMessage().toStdString();
        window->close();
    }
}

}  // namespace
