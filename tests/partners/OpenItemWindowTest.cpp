// The open-item windows: selection with its proposal, "Zahlen", "Verrechnen", "Rückgängig",
// "OP löschen" and the entry point, driven as a bookkeeper would.

#include "PartnersShellFixture.h"

#include "app/TForm1.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "books/generators/Generators.h"
#include "partners/items/OpenItemList.h"
#include "partners/items/OpenItemSnapshot.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace {

using books::AccountKind;
using partners::OpenItemSnapshot;
using platform::Money;

// Takes cents: chf(10005) is 100.05.
Money chf(std::int64_t cents) { return Money::fromCents(cents); }

class OpenItemWindowTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    // The settings turn foreign currencies on, so a USD debtor and a EUR bank can exist beside the
    // CHF ones.
    OpenItemWindowTest() : partnertests::ShellPartnersBookkeeping(testsupport::SettingsRow().foreignCurrencies())
    {
        // Two payment banks, 1021 in CHF and 1022 in EUR. cbBankIndex 0 and 1 refer to them in the
        // window's bank list.
        addKonto(1021, QStringLiteral("Bank CHF"), 1);
        addKonto(1022, QStringLiteral("Bank EUR"), 1, 0, {}, QStringLiteral("e"), QStringLiteral("EUR"));
        execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
        execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1022)"));
        // 10100 is a CHF debtor with a 2 percent skonto rate. 10200 is a USD debtor, used for the
        // currency refusal and the exchange difference.
        addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
        addPartner(books::AccountKind::Debtor, 10200, QStringLiteral("Europa GmbH"), QStringLiteral("USD"));
        execute(QStringLiteral("update Debitoren set SkontoSatz = 2 where Debitor_Nr = 10100"));
    }

    partners::TDebitorenOP& window() { return windows().DebitorenOP(); }

    // Writes an item straight into Debitoren_OP through restoreItem, with the open and basis
    // amounts equal. Unless a voucher is given, Beleg is "RE-" followed by the item number.
    void item(int opNr, int partner, const char* letter, Money open, std::optional<QDate> skontoDatum = std::nullopt,
              const QString& beleg = {})
    {
        OpenItemSnapshot row;
        row.item.OP_Nr = opNr;
        row.item.Partner_Nr = partner;
        row.item.Beleg = beleg.isEmpty() ? QStringLiteral("RE-%1").arg(opNr) : beleg;
        row.item.OffenerBetrag = open;
        row.item.OffenerBasisBetrag = open;
        row.item.SkontoDatum = skontoDatum;
        row.item.Status_Sign = QString::fromLatin1(letter);
        partners::OpenItemSnapshots(connection()).restoreItem(AccountKind::Debtor, row);
    }
    // value() throws when the item is gone; tests that expect absence use exists instead.
    OpenItemSnapshot read(int opNr) { return partners::OpenItemSnapshots(connection()).readItem(AccountKind::Debtor, opNr).value(); }
    bool exists(int opNr) { return partners::OpenItemSnapshots(connection()).readItem(AccountKind::Debtor, opNr).has_value(); }
    void open()
    {
        // Opens the window through the main form's command, the way a bookkeeper does, and not by
        // calling the window directly.
        session().Form1().run(books::Command::sbDebitorenClick);
        ASSERT_TRUE(window().Showing);
    }
    // rows is the whole grid selection and focused is the row that has the focus.
    void select(int partner, std::vector<int> rows, int focused) { window().selectionChanged(partner, rows, focused); }
    // The items, snapshot rows and payment orders as text, to prove that nothing was written.
    QString tables()
    {
        // Three result sets as one text, so comparing the text taken before an operation with the
        // text after it shows whether any row changed.
        return rowsText({QStringLiteral("select OP_Nr, Status_Sign, OffenerBetrag, ZahlBetrag, Selected, Verrechnen "
                                        "from Debitoren_OP order by 1"),
                         QStringLiteral("select SelectedPoint_Nr, OP_Nr, ZahlBetrag from DOP_Positionen order by 1, 2"),
                         QStringLiteral("select OP_Nr from ZahlBuchungenKredi order by 1")});
    }
};

TEST_F(OpenItemWindowTest, SelectionProposesAndSwitchesTheButtons)
{
    // 501 still has its skonto date today, 502 passed its date yesterday, and 503 has no status
    // letter.
    const QDate today = clock().today();
    item(501, 10100, "A", chf(10005), today);
    item(502, 10100, "A", chf(5000), today.addDays(-1));
    item(503, 10100, "", chf(7000));
    open();
    EXPECT_EQ(window().cbBank.size(), 2U);
    EXPECT_EQ(window().cbBank[1].Waehrung, QStringLiteral("EUR"));

    select(10100, {501}, 501);
    // 2 percent of 100.05 is 2.001, shown as 2.00. The proposed payment is 100.05 - 2.00 = 98.05.
    EXPECT_EQ(window().eSkonto, chf(200));
    EXPECT_EQ(window().eB, chf(9805));
    EXPECT_TRUE(window().enabled.bZahlen);
    EXPECT_FALSE(window().enabled.bVerrechnen);
    EXPECT_EQ(read(501).item.ZahlBetrag, chf(9805));          // written into the row at once
    EXPECT_EQ(read(501).item.SkontoBasisBetrag, chf(200));

    select(10100, {501, 502}, 502);
    // 98.05 for 501 plus the full 50.00 for 502 gives 148.05.
    EXPECT_EQ(window().eB, chf(14805));                  // the late item pays in full
    EXPECT_TRUE(window().enabled.bZahlen);               // one payment of both
    EXPECT_TRUE(window().enabled.bVerrechnen);

    // The focus stays on 502, but 502 is no longer selected.
    select(10100, {501}, 502);
    EXPECT_TRUE(window().enabled.bZahlen);
    EXPECT_EQ(read(502).item.ZahlBetrag, Money());            // a deselected item loses its proposal

    // The print features get the counted items in counted order.
    std::vector<int> handed;
    // The hook receives the selected partners and the counted items. This one keeps only the
    // items.
    window().setListHook(partners::OpenItemWindow::ListHook::Mahnung,
                         [&handed](const std::vector<int>&, const std::vector<int>& items) { handed = items; });
    window().runListHook(partners::OpenItemWindow::ListHook::Mahnung, {10100});
    EXPECT_EQ(handed, std::vector<int>{501});

    // Given up, the selection takes its proposal out of the row.
    window().bResetClick();
    EXPECT_EQ(read(501).item.ZahlBetrag, Money());
    EXPECT_EQ(read(501).item.SkontoBasisBetrag, Money());
    EXPECT_EQ(window().item(501)->ZahlBetrag, Money());

    // A range selected at once counts item by item; an item without a letter counts, pays nothing.
    select(10100, {501, 502, 503}, 501);
    // The focused row is counted last, after the others in grid order: 502, 503, 501. The open sum
    // counts only the lettered items: 100.05 + 50.00 = 150.05.
    EXPECT_EQ(window().countedOpNrs(), (std::vector<int>{502, 503, 501}));
    EXPECT_EQ(window().eOffenerB, chf(15005));
}

// Another user merged the item counted here meanwhile: giving up the selection leaves the
// payment's amounts in its lead alone.
TEST_F(OpenItemWindowTest, AResetLeavesAPaymentAnotherUserPreparedAlone)
{
    item(501, 10100, "A", chf(10000));
    open();
    select(10100, {501}, 501);
    // Another user merges 501 directly in SQL. The columns hold currency units, so 9000 here is
    // read back as chf(900000) and 1000 as chf(100000).
    execute(QStringLiteral("update Debitoren_OP set Status_Sign = 'B', Selected = 3, SelectedPoint_Nr = OP_Nr, "
                           "ZahlBetrag = 9000, RestBetrag = 1000 where OP_Nr = 501"));
    // Closing the window gives up the selection, which must not clear the amounts of a lead that
    // another user now owns.
    window().FormClose();
    EXPECT_EQ(read(501).item.ZahlBetrag, chf(900000));
    EXPECT_EQ(read(501).item.RestBetrag, chf(100000));
}

TEST_F(OpenItemWindowTest, TheEntryPointWaitsForTheBookingDialog)
{
    bool dialogShowing = true;
    // While this returns true the command must not open the window; once it returns false, the
    // same command opens it.
    session().Partners().setBookingDialogShowing([&dialogShowing] { return dialogShowing; });
    session().Form1().run(books::Command::sbDebitorenClick);
    EXPECT_FALSE(window().Showing);
    dialogShowing = false;
    session().Form1().run(books::Command::sbDebitorenClick);
    EXPECT_TRUE(window().Showing);
}

TEST_F(OpenItemWindowTest, ZahlenMergesAndRueckgaengigGivesTheItemBack)
{
    item(601, 10100, "A", chf(20000));
    item(602, 10100, "A", chf(5000));
    item(603, 10100, "A", chf(7000));
    open();
    select(10100, {601, 602}, 602);
    // No bank has been chosen yet, so "Zahlen" is refused and writes nothing.
    EXPECT_FALSE(window().bZahlenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kBankkontoText);

    window().cbBankIndex = 0;
    ASSERT_TRUE(window().bZahlenClick());
    EXPECT_EQ(read(601).item.Status_Sign, QStringLiteral("B"));
    // 601 is counted first and becomes the lead. It holds 200.00 + 50.00 = 250.00.
    EXPECT_EQ(read(601).item.ZahlBetrag, chf(25000));
    // The window holds the partner's items as the books do, without reading them all again.
    std::vector<books::OpenItemRow> shown;
    // itemsOf yields pointers into the window's own list; they are copied so they can be compared
    // with a fresh read of the table.
    for (const books::OpenItemRow* row : window().itemsOf(10100))
        shown.push_back(*row);
    EXPECT_EQ(shown, partners::OpenItemList(connection()).itemsOf(AccountKind::Debtor, 10100));
    // The new lead is chosen at once, ready to post or to undo.
    EXPECT_EQ(window().countedOpNrs(), std::vector<int>{601});
    EXPECT_TRUE(window().enabled.bUndo);
    EXPECT_FALSE(window().enabled.bZahlen);
    EXPECT_TRUE(window().enabled.bBuchen);
    // Undo must put the lead's letter back to 'A' and remove every snapshot row that the merge
    // wrote.
    ASSERT_TRUE(window().bUndoClick());
    EXPECT_EQ(read(601).item.Status_Sign, QStringLiteral("A"));
    EXPECT_EQ(rows("DOP_Positionen"), 0);
    EXPECT_EQ(window().item(601)->Status_Sign, QStringLiteral("A"));
}

TEST_F(OpenItemWindowTest, PartialPaymentAndTheRefusals)
{
    item(701, 10100, "A", chf(10000));
    item(702, 10100, "A", chf(3000));
    item(703, 10200, "A", chf(5000));
    open();
    EXPECT_EQ(window().statusText(), partners::kStatusBarHint);
    // Turns on partial payment. The amount must be entered before an item is selected.
    window().cxCheckBox1Click(true);
    // Said in the status line, where it takes no keyboard from the amount typed next.
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(window().statusText(), partners::kTeilbetragText);
    // Without an amount the selection is refused and nothing is counted.
    select(10100, {701}, 701);
    EXPECT_EQ(prompts().lastMessage(), partners::kBetragEingebenText);
    EXPECT_TRUE(window().countedOpNrs().empty());

    // 120.00 is more than 501's open 100.00, so the selection is refused.
    window().eGesamtZahlBetragChanged(chf(12000));
    select(10100, {701}, 701);
    EXPECT_EQ(prompts().lastMessage(), partners::kKleinerText);
    EXPECT_TRUE(window().countedOpNrs().empty());

    // 40.00 fits, so it becomes the proposal, and the status line returns to its hint.
    window().eGesamtZahlBetragChanged(chf(4000));
    select(10100, {701}, 701);
    EXPECT_EQ(window().eB, chf(4000));
    EXPECT_EQ(window().statusText(), partners::kStatusBarHint);
    // In partial mode a second item is refused, and the whole count is dropped.
    select(10100, {701, 702}, 702);
    EXPECT_EQ(prompts().lastMessage(), partners::kNurEinPostenText);
    EXPECT_TRUE(window().countedOpNrs().empty());

    // Partial mode and the amount are set again before the payment, which leaves a rest of 100.00
    // - 40.00 = 60.00.
    window().cxCheckBox1Click(true);
    window().eGesamtZahlBetragChanged(chf(4000));
    select(10100, {701}, 701);
    window().cbBankIndex = 0;
    ASSERT_TRUE(window().bZahlenClick());
    EXPECT_EQ(read(701).item.ZahlBetrag, chf(4000));
    EXPECT_EQ(read(701).item.RestBetrag, chf(6000));

    // A USD debtor cannot be paid through the EUR account.
    select(10200, {703}, 703);
    // Index 1 is the EUR bank, which cannot pay the USD debtor; the item keeps its letter 'A'.
    window().cbBankIndex = 1;
    EXPECT_FALSE(window().bZahlenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kFremdwaehrungenText);
    EXPECT_EQ(read(703).item.Status_Sign, QStringLiteral("A"));

    // A negative partial amount is refused at once, when it is typed.
    window().eGesamtZahlBetragChanged(chf(-100));
    EXPECT_EQ(prompts().lastMessage(), partners::kImPlusText);
}

TEST_F(OpenItemWindowTest, VerrechnenAndOpLoeschen)
{
    item(801, 10100, "A", chf(10000));
    // 802 is a credit note of -30.00. 803 is already due for dunning, with 'M'.
    item(802, 10100, "A", chf(-3000));
    item(803, 10100, "M", chf(1000));
    open();
    // A lone credit note can be offset but not paid, and offsetting still needs a second item.
    select(10100, {802}, 802);
    EXPECT_TRUE(window().enabled.bVerrechnen);
    EXPECT_FALSE(window().enabled.bZahlen);
    EXPECT_FALSE(window().bVerrechnenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kMindestensZweiText);

    // Two items without a credit note among them: nothing to offset, nothing written.
    item(804, 10100, "A", chf(2000));
    // Opening again reads the partner anew, so the item 804 added meanwhile shows in the window.
    open();
    select(10100, {801, 804}, 804);
    EXPECT_TRUE(window().enabled.bVerrechnen);
    // The text before the click, compared afterwards to prove the refusal wrote nothing.
    const QString before = tables();
    EXPECT_FALSE(window().bVerrechnenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kNichtsZuVerrechnenText);
    EXPECT_EQ(tables(), before);

    // "Verrechnen" and "OP löschen" take the window's date, checked as every voucher date is;
    // refused, nothing is written and the date field gets the keyboard.
    window().bResetClick();
    // Credit note 802 is now selected with 801, so there is something to offset.
    select(10100, {801, 802}, 801);
    EXPECT_TRUE(window().enabled.cxGroupBox3) << "the date field takes the date";
    const QString counted = tables();
    // An empty date and a date outside the period are each refused with their own message, and the
    // tables stay as counted.
    const struct {
        QDate datum;
        QString message;
    } refusedDates[] = {{QDate(), books::messages::kVoucherDateMissing},
                        {QDate(2024, 12, 31), books::kAusserhalbPeriodeText}};
    for (const auto& refused : refusedDates) {
        window().cxDateEdit1 = refused.datum;
        EXPECT_FALSE(window().bVerrechnenClick());
        EXPECT_EQ(prompts().lastMessage(), refused.message);
        EXPECT_EQ(tables(), counted);
    }
    window().cxDateEdit1 = QDate(2025, 5, 20);
    // 801 keeps 100.00 - 30.00 = 70.00, and the credit note 802 is deleted; Verrechnen is expected
    // to hold 5 afterwards.
    ASSERT_TRUE(window().bVerrechnenClick());
    EXPECT_FALSE(exists(802));
    EXPECT_EQ(read(801).item.OffenerBetrag, chf(7000));
    EXPECT_EQ(read(801).Verrechnen, 5);
    // The window read the partner again: what it holds is what is stored.
    EXPECT_FALSE(window().item(802));
    EXPECT_EQ(window().item(801)->OffenerBetrag, chf(7000));
    // 801, 803 and 804 remain.
    EXPECT_EQ(window().itemsOf(10100).size(), 3U);

    // Deleting an item still open asks what became of its rest; cancelled, nothing is deleted.
    select(10100, {803}, 803);
    // expectQuestion queues the answer for the next question that matches the text. Answering no
    // to the first question stops the delete.
    prompts().expectQuestion(false, partners::kOpLoeschenText);
    EXPECT_FALSE(window().bDelClick());
    EXPECT_TRUE(exists(803));
    prompts().expectQuestion(true, partners::kOpLoeschenText);
    // The second question names 803's open 10.00. Cancel there also keeps the item.
    prompts().expectQuestion(platform::Answer::Cancel, QStringLiteral("noch mit 10.00 offen"));
    EXPECT_FALSE(window().bDelClick());
    EXPECT_TRUE(exists(803));
    prompts().expectQuestion(true, partners::kOpLoeschenText);
    // No to the second question lets the delete go through.
    prompts().expectQuestion(platform::Answer::No, QStringLiteral("noch mit 10.00 offen"));
    ASSERT_TRUE(window().bDelClick());
    EXPECT_FALSE(exists(803));
    // Any question that had no queued answer is listed here and fails the test.
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(u'\n').toStdString();
    // After the delete, the count is empty and the first group box is enabled again.
    EXPECT_TRUE(window().countedOpNrs().empty());
    EXPECT_TRUE(window().enabled.cxGroupBox1);

    // Another writer changed the item after it was counted: nothing is written.
    select(10100, {801}, 801);
    // The open amount changes after 801 was counted, so the payment finds the row differs from
    // what was counted and refuses.
    execute(QStringLiteral("update Debitoren_OP set OffenerBetrag = 60 where OP_Nr = 801"));
    window().cbBankIndex = 0;
    EXPECT_FALSE(window().bZahlenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kGeaendertText);
    EXPECT_EQ(read(801).item.Status_Sign, QStringLiteral("A"));
}

TEST_F(OpenItemWindowTest, AnErrorMidOperationRollsBackAndReloadsNothing)
{
    // Deleting an item marked "X-FEHLER" fails inside each operation's transaction.
    execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    // The trigger raises E_TEST when a row with voucher X-FEHLER is deleted. Each case below
    // deletes such a row inside its transaction.
    execute(QStringLiteral("create trigger T_TEST for Debitoren_OP before delete as begin "
                           "if (old.Beleg = 'X-FEHLER') then exception E_TEST; end"));
    const QString fehler = QStringLiteral("X-FEHLER");
    item(11, 10100, "A", chf(10000));
    item(12, 10100, "A", chf(5000), std::nullopt, fehler);        // a member of the merge
    item(21, 10100, "A", chf(10000));
    item(22, 10100, "A", chf(-3000), std::nullopt, fehler);       // the credit note offset
    item(31, 10100, "A", chf(8000), std::nullopt, fehler);        // the lead of a payment to undo
    item(41, 10100, "M", chf(2000), std::nullopt, fehler);        // the item to delete
    open();
    // A payment with lead 31 is prepared first, so the undo case has a lead to give back.
    select(10100, {31}, 31);
    window().cbBankIndex = 0;
    ASSERT_TRUE(window().bZahlenClick());

    struct Case {
        const char* name;
        std::vector<int> selected;
        std::function<bool()> click;
    };
    // Each click must fail mid-way, roll back and keep the window's list as it was.
    const Case cases[] = {
        {"Zahlen", {11, 12}, [&] { window().cbBankIndex = 0; return window().bZahlenClick(); }},
        {"Verrechnen", {21, 22}, [&] { return window().bVerrechnenClick(); }},
        {"Rückgängig", {31}, [&] { return window().bUndoClick(); }},
        {"OP löschen", {41}, [&] {
             prompts().expectQuestion(true, partners::kOpLoeschenText);
             prompts().expectQuestion(platform::Answer::No, QStringLiteral("noch mit"));
             return window().bDelClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's selection and proposals before the tables are captured.
        window().bResetClick();
        select(10100, c.selected, c.selected.back());
        window().cxDateEdit1 = QDate(2025, 5, 20);
        const QString before = tables();
        // The number of items shown, which must not change, since a failed operation reloads
        // nothing.
        const std::size_t shown = window().itemsOf(10100).size();
        EXPECT_FALSE(c.click());
        // The message starts with the transaction text and carries the database exception's own
        // text.
        EXPECT_TRUE(prompts().lastMessage().startsWith(partners::kTransaktionText)) << qPrintable(prompts().lastMessage());
        EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("Testfehler")));
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(window().itemsOf(10100).size(), shown);
    }
}

TEST_F(OpenItemWindowTest, PartnersItemsAndLeadsGoOutInSelectionOrder)
{
    addPartner(books::AccountKind::Debtor, 10300, QStringLiteral("Dritte AG"), QStringLiteral("CHF"));
    item(501, 10100, "A", chf(10000));
    item(502, 10100, "A", chf(20000));
    item(503, 10100, "A", chf(30000));
    item(601, 10300, "A", chf(5000));
    open();
    std::vector<int> partnersHanded, itemsHanded;
    window().setListHook(partners::OpenItemWindow::ListHook::Rechnung,
                         [&](const std::vector<int>& partnerNrs, const std::vector<int>& opNrs) {
                             partnersHanded = partnerNrs;
                             itemsHanded = opNrs;
                         });

    // Partner rows: 10300 clicked first, then 10100 added, then 10200 and 10100 with a range.
    window().cxGrid2DBTableView1SelectionChanged({10300}, 10300);
    // Adding 10100 keeps 10300 first, so the hook gets partners in the order they were clicked,
    // not in number order.
    window().cxGrid2DBTableView1SelectionChanged({10100, 10300}, 10100);
    window().runListHook(partners::OpenItemWindow::ListHook::Rechnung);
    EXPECT_EQ(partnersHanded, (std::vector<int>{10300, 10100}));
    EXPECT_TRUE(itemsHanded.empty());
    // A range brings in 10200, then 10100 is taken out. 10300 keeps its first place and 10200
    // follows it.
    window().cxGrid2DBTableView1SelectionChanged({10100, 10200, 10300}, 10200);
    window().cxGrid2DBTableView1SelectionChanged({10200, 10300}, 10200);
    window().runListHook(partners::OpenItemWindow::ListHook::Rechnung);
    EXPECT_EQ(partnersHanded, (std::vector<int>{10300, 10200}));

    // Items clicked 503, 501, 502 (Ctrl): selecting items drops the partner rows.
    select(10100, {503}, 503);
    // Items are added with Ctrl in the order 503, 501, 502, and the hook must hand them over in
    // that order.
    select(10100, {501, 503}, 501);
    select(10100, {501, 502, 503}, 502);
    window().runListHook(partners::OpenItemWindow::ListHook::Rechnung);
    EXPECT_TRUE(partnersHanded.empty());
    EXPECT_EQ(itemsHanded, (std::vector<int>{503, 501, 502}));

    // One partner row chosen alone in the debtor window starts over.
    window().cxGrid2DBTableView1SelectionChanged({10300}, 10300);
    // A single partner row clears the count and enables the first group box again.
    EXPECT_TRUE(window().countedOpNrs().empty());
    EXPECT_TRUE(window().enabled.cxGroupBox1);

    // Two payments waiting; "Buchen" hands their leads in the order clicked.
    for (const int opNr : {501, 503}) {
        // Each payment starts from an empty selection, so 501 and 503 become two separate leads.
        window().bResetClick();
        select(10100, {opNr}, opNr);
        window().cbBankIndex = 0;
        ASSERT_TRUE(window().bZahlenClick());
    }
    // Records the leads handed over and reports them as posted, without posting anything.
    class Recording final : public partners::MergedPaymentPosting {
    public:
        bool available() const override { return true; }
        posting::PostingOutcome post(const partners::MergedPaymentRequest& request) override
        {
            leads = request.leadOpNrs;
            return {posting::PostingResult::PaymentPosted, {}, {}, 0};
        }
        std::vector<int> leads;
    } posting;
    window().setMergedPaymentPosting(posting);
    select(10100, {503}, 503);
    // 503 is selected first and the focus goes to 501. "Buchen" must hand the leads as 503, 501.
    select(10100, {501, 503}, 501);
    // Two leads are selected, so undo is disabled.
    EXPECT_FALSE(window().enabled.bUndo);                   // undo works on one lead only
    window().cxDateEdit1 = clock().today();
    ASSERT_TRUE(window().bBuchenClick());
    EXPECT_EQ(posting.leads, (std::vector<int>{503, 501}));
}

TEST_F(OpenItemWindowTest, SucheFindsEachPartnersFirstItemWithExactlyThatVoucher)
{
    // 501 and 502 share R-7 and R-70 differs, so for 10100 only 501 may be found; 601 is the match
    // for 10200.
    item(501, 10100, "A", chf(10000), std::nullopt, QStringLiteral("R-7"));
    item(502, 10100, "A", chf(10000), std::nullopt, QStringLiteral("R-7"));
    item(503, 10100, "A", chf(10000), std::nullopt, QStringLiteral("R-70"));
    item(601, 10200, "A", chf(10000), std::nullopt, QStringLiteral("R-7"));
    open();
    window().eSearchReBeleg = QStringLiteral("R-7");
    EXPECT_EQ(window().bSearchReBelegClick(), (std::vector<std::pair<int, int>>{{10100, 501}, {10200, 601}}));
    // The search compares case-sensitively, so r-7 finds nothing.
    window().eSearchReBeleg = QStringLiteral("r-7");
    EXPECT_TRUE(window().bSearchReBelegClick().empty());
}

// Records what "Buchen" hands over, instead of posting.
class RecordingPosting final : public partners::MergedPaymentPosting {
public:
    // Reports itself available, so "Buchen" is enabled, and keeps every request in order.
    bool available() const override { return true; }
    posting::PostingOutcome post(const partners::MergedPaymentRequest& request) override
    {
        requests.push_back(request);
        return {posting::PostingResult::PaymentPosted, {}, {}, 0};
    }
    std::vector<partners::MergedPaymentRequest> requests;
};

TEST_F(OpenItemWindowTest, BuchenHandsTheLeadsToThePostingAfterTheDateChecks)
{
    item(901, 10100, "A", chf(10000));
    open();
    select(10100, {901}, 901);
    window().cbBankIndex = 0;
    ASSERT_TRUE(window().bZahlenClick());

    // The base class is expected to report itself unavailable, which disables "Buchen" and refuses
    // the click.
    partners::MergedPaymentPosting none;
    window().setMergedPaymentPosting(none);
    select(10100, {901}, 901);
    EXPECT_FALSE(window().enabled.bBuchen);                // the default posts nothing
    EXPECT_FALSE(window().bBuchenClick());

    RecordingPosting posting;
    window().setMergedPaymentPosting(posting);
    window().bResetClick();
    select(10100, {901}, 901);
    EXPECT_TRUE(window().enabled.bBuchen);
    // The date field is emptied, so the voucher date check refuses first.
    window().cxDateEdit1 = QDate();                          // the date proposed, cleared
    EXPECT_FALSE(window().bBuchenClick());
    EXPECT_EQ(prompts().lastMessage(), books::messages::kVoucherDateMissing);
    // A date outside the period is refused next. No request reaches the posting for either date.
    window().cxDateEdit1 = QDate(1999, 12, 31);
    EXPECT_FALSE(window().bBuchenClick());
    EXPECT_EQ(prompts().lastMessage(), books::kAusserhalbPeriodeText);
    EXPECT_TRUE(posting.requests.empty());

    window().cxDateEdit1 = clock().today();
    // A voucher number typed by hand is handed over as it stands.
    window().eBeleg_Nr = QStringLiteral("Z-17");
    ASSERT_TRUE(window().bBuchenClick());
    ASSERT_EQ(posting.requests.size(), 1U);
    EXPECT_EQ(posting.requests[0].leadOpNrs, std::vector<int>{901});
    EXPECT_EQ(posting.requests[0].partnerNr, 10100);
    EXPECT_EQ(posting.requests[0].belegNr, QStringLiteral("Z-17"));
    EXPECT_EQ(posting.requests[0].belegDatum, clock().today());
    // 2.0 is the SkontoSatz that the fixture sets for 10100.
    EXPECT_DOUBLE_EQ(posting.requests[0].skontoProzent, 2.0);
    // After a successful posting the count is empty.
    EXPECT_TRUE(window().countedOpNrs().empty());
}

TEST_F(OpenItemWindowTest, TheOwnBanksFollowTheSettingsAndTheChosenOneStaysChosen)
{
    open();
    ASSERT_EQ(window().cbBank.size(), 2U);
    // The EUR bank, 1022, is chosen.
    window().cbBankIndex = 1;                                // 1022 Bank EUR
    // Saved in the settings meanwhile: a bank with an IBAN and no account number.
    addKonto(1015, QStringLiteral("PostFinance"), 1);
    // The new bank has account 1015 and sorts before 1021 and 1022.
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr, Bank, IBAN) values (1015, 'PostFinance', "
                           "'CH9300762011623852957')"));
    // Reading the banks again puts 1015 first and moves the chosen EUR bank to index 2, where it
    // stays chosen.
    window().readBanks();                                    // the window comes to the front
    ASSERT_EQ(window().cbBank.size(), 3U);
    EXPECT_EQ(window().cbBank[0].text(), QStringLiteral("1015 PostFinance"));
    EXPECT_EQ(window().cbBankIndex, 2);
    // The chosen bank is removed. After the refresh it is no longer offered, so nothing is chosen.
    execute(QStringLiteral("delete from ZahlBank where Konto_Nr = 1022"));
    window().bRefreshClick();
    EXPECT_EQ(window().cbBank.size(), 2U);
    EXPECT_EQ(window().cbBankIndex, -1) << "a bank no longer offered is no longer chosen";
}

TEST_F(OpenItemWindowTest, ARefusedPaymentShowsThePartnersItemsAsTheyAreNow)
{
    item(901, 10100, "A", chf(10000));
    open();
    select(10100, {901}, 901);
    window().cbBankIndex = 0;
    ASSERT_TRUE(window().bZahlenClick());
    class Refusing final : public partners::MergedPaymentPosting {
    public:
        bool available() const override { return true; }
        posting::PostingOutcome post(const partners::MergedPaymentRequest&) override
        {
            // Refuses every posting with the "changed" text, the way a posting that found altered
            // items would.
            return posting::PostingOutcome::refused(partners::kGeaendertText);
        }
    } posting;
    window().setMergedPaymentPosting(posting);
    select(10100, {901}, 901);
    window().cxDateEdit1 = clock().today();
    // Another user undid the payment and booked a further invoice meanwhile.
    execute(QStringLiteral("update Debitoren_OP set Status_Sign = 'A', Selected = 0 where OP_Nr = 901"));
    // A further invoice, 902, is added after the count was taken.
    item(902, 10100, "A", chf(5000));
    EXPECT_FALSE(window().bBuchenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kGeaendertText);
    EXPECT_TRUE(window().countedOpNrs().empty());
    // After the refusal the window holds both current items: 901 back at 'A', and 902.
    ASSERT_EQ(window().itemsOf(10100).size(), 2U);
    EXPECT_EQ(window().item(901)->Status_Sign, QStringLiteral("A"));
    EXPECT_NE(window().item(902), nullptr);
}

TEST_F(OpenItemWindowTest, ForeignItemsShowTheExchangeDifferenceBuchenWouldBook)
{
    // A rate of 0.8 from CHF to USD: USD 100.00 is now 100.00 / 0.8 = CHF 125.00. Against the CHF
    // 100.00 booked, that is a difference of 25.00.
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) "
                           "values ('CHF', 'USD', 0.8)"));
    item(701, 10200, "A", chf(10000));                       // USD 100.00 booked at CHF 100.00
    item(501, 10100, "A", chf(10000));
    open();
    EXPECT_EQ(window().currencyOf(10200), QStringLiteral("USD"));
    EXPECT_EQ(window().exchangeDifferenceOf(*window().item(701)), chf(2500));   // now worth CHF 125.00
    EXPECT_EQ(window().currencyOf(10100), QStringLiteral("CHF"));
    // A CHF partner has no exchange difference.
    EXPECT_EQ(window().exchangeDifferenceOf(*window().item(501)), std::nullopt);
    execute(QStringLiteral("delete from Wechselkurs"));
    // Without a rate the difference is empty, and no message is shown.
    EXPECT_EQ(window().exchangeDifferenceOf(*window().item(701)), std::nullopt) << "no rate, nothing to show";
    EXPECT_TRUE(prompts().messages().empty()) << "the list does not complain about a missing rate";
}

TEST_F(OpenItemWindowTest, ItemsBecomeDueForDunningWhenTheWindowOpensAndBeforeALetter)
{
    // 10100 is dunned after 30 days; the reload makes the collection see the new setting.
    execute(QStringLiteral("update Debitoren set MahnenNach = 30 where Debitor_Nr = 10100"));
    ASSERT_TRUE(reloadCollection());
    const QDate today = clock().today();
    item(501, 10100, "A", chf(10000));
    item(502, 10100, "A", chf(10000));
    // 501 comes due today and 502 tomorrow.
    platform::db::Statement dunAt(connection(), QStringLiteral("update Debitoren_OP set MahnDatum = :D where OP_Nr = :Nr"));
    dunAt.setDate(QStringLiteral("D"), today).setInt(QStringLiteral("Nr"), 501).execute();
    dunAt.setDate(QStringLiteral("D"), today.addDays(1)).setInt(QStringLiteral("Nr"), 502).execute();
    // 501 was dunned at level 1 ("G"): coming due again raises it.
    execute(QStringLiteral("update Debitoren_OP set MahnStufe = 1, Status_Sign = 'G' where OP_Nr = 501"));
    open();
    // Opening the window makes 501 due: its letter becomes 'M' and its level rises from 1 to 2.
    // 502 is not due yet and stays 'A'.
    EXPECT_EQ(read(501).item.Status_Sign, QStringLiteral("M"));
    EXPECT_EQ(read(501).Mahnstufe, 2);
    EXPECT_EQ(window().item(501)->Status_Sign, QStringLiteral("M")) << "the window shows it due";
    EXPECT_EQ(read(502).item.Status_Sign, QStringLiteral("A"));

    // The window stays open over midnight; the letter takes what is due by then.
    clock().set(today.addDays(1));
    std::vector<int> handed;
    // Running the dunning hook first brings the items due by the moved clock up to date, so 502
    // becomes 'M' before the partners are handed over.
    window().setListHook(partners::OpenItemWindow::ListHook::Mahnung,
                         [&](const std::vector<int>& partnerNrs, const std::vector<int>&) { handed = partnerNrs; });
    window().runListHook(partners::OpenItemWindow::ListHook::Mahnung, {10100});
    EXPECT_EQ(handed, std::vector<int>{10100});
    EXPECT_EQ(read(502).item.Status_Sign, QStringLiteral("M"));
    EXPECT_EQ(read(501).Mahnstufe, 2) << "an item already due is not raised again";
}

// Automatic voucher numbers: the window shows the next free number, and showing takes none.
class OpenItemVoucherTest : public partnertests::ShellPartnersBookkeeping, public testing::Test {
protected:
    // The usual settings with automatic voucher numbers turned on.
    static books::BuchhaltungRow settings()
    {
        books::BuchhaltungRow row = testsupport::SettingsRow();
        row.AutoBelegNr = 1;
        return row;
    }
    OpenItemVoucherTest() : partnertests::ShellPartnersBookkeeping(settings())
    {
        addKonto(1021, QStringLiteral("Bank CHF"), 1);
        execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
        addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Muster AG"), QStringLiteral("CHF"));
        debtorItem(901, 10100, chf(10000));
        debtorItem(902, 10100, chf(10000));
    }
    // gen_id with an increment of 0 reads the generator's current value without advancing it.
    int generator() { return count(QStringLiteral("select gen_id(GEN_BELEG_NR, 0) from rdb$database")); }
    partners::TDebitorenOP& window() { return windows().DebitorenOP(); }
    // Pays one item through bank 0, selects the new lead again, and posts it with today's date.
    void payAndPost(int opNr, RecordingPosting& posting)
    {
        window().bResetClick();
        window().selectionChanged(10100, {opNr}, opNr);
        window().cbBankIndex = 0;
        ASSERT_TRUE(window().bZahlenClick());
        window().selectionChanged(10100, {opNr}, opNr);
        window().cxDateEdit1 = clock().today();
        ASSERT_TRUE(window().bBuchenClick());
    }
};

// Opening, reloading and a payment under a voucher of the bookkeeper's own take no number; a
// payment under the number shown leaves the drawing to the posting. Back at the window, a number
// another user took meanwhile is no longer shown.
TEST_F(OpenItemVoucherTest, ShowingTheNextNumberTakesNone)
{
    session().Form1().run(books::Command::sbDebitorenClick);
    const QString first = window().eBeleg_Nr;
    // The field shows the generator's current value plus one, without drawing it.
    EXPECT_EQ(first, QString::number(generator() + 1));
    window().bRefreshClick();
    window().closeWindow();
    session().Form1().run(books::Command::sbDebitorenClick);
    EXPECT_EQ(window().eBeleg_Nr, first);
    // Refreshing, closing and reopening must leave the generator where it was.
    EXPECT_EQ(QString::number(generator() + 1), first) << "nothing drawn";

    RecordingPosting posting;
    window().setMergedPaymentPosting(posting);
    // A number typed by hand replaces the shown one for the next payment.
    window().eBeleg_Nr = QStringLiteral("Z-1");              // a voucher of the bookkeeper's own
    payAndPost(901, posting);
    // After posting under the own voucher, the field shows the generated number again.
    EXPECT_EQ(window().eBeleg_Nr, first);
    payAndPost(902, posting);
    ASSERT_EQ(posting.requests.size(), 2U);
    EXPECT_EQ(posting.requests[0].belegNr, QStringLiteral("Z-1"));
    // A voucher typed by hand is handed over as belegNr, and no number is drawn.
    EXPECT_FALSE(posting.requests[0].drawBelegNr);
    // For the shown number the request carries no belegNr and asks the posting to draw one.
    EXPECT_TRUE(posting.requests[1].drawBelegNr) << "the number shown is drawn when the payment is posted";
    EXPECT_TRUE(posting.requests[1].belegNr.isEmpty());

    // Advances the generator by one, as another user's booking would.
    books::GetNextID(connection(), books::Generator::BelegNr);   // another user's booking
    window().renewBelegNr();
    // The window shows the number after the one taken: first + 1.
    EXPECT_EQ(window().eBeleg_Nr, QString::number(first.toInt() + 1));
}

// Items from real postings: merging, undoing and offsetting change no balance, and each
// partner's own account still equals its open items.
class OpenItemWindowPostedTest : public testsupport::InSession<testsupport::PostingBookkeeping>, public testing::Test {};

TEST_F(OpenItemWindowPostedTest, OperationsKeepTheBooksSound)
{
    // An invoice of 1080.00 to partner 100001; first is its item number.
    const int first = invoice(100001, QStringLiteral("R-1"), "1080.00");
    // A credit note of 250.00: the invoice's booking the other way round.
    posting::Booking credit = invoiceRequest(100001, QStringLiteral("G-1"), Money::fromCents(25000));
    // Swapping debit and credit turns the invoice booking into a credit note, whose item is open
    // at -250.00.
    std::swap(credit.Soll, credit.Haben);
    ASSERT_TRUE(post(credit).committed());
    const int second = item(100001, QStringLiteral("G-1")).value().OP_Nr;
    ASSERT_EQ(item(100001, QStringLiteral("G-1"))->OffenerBetrag, Money::fromCents(-25000));
    // 1020 becomes a payment bank, so cbBankIndex 0 picks it.
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    partners::TDebitorenOP& window = session().Partners().DebitorenOP();
    window.sbDebitorenClick();
    // The balance total before any operation. After each step the books must show no violations
    // and the same total.
    const Money before = balanceTotal();
    const auto sound = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(bookViolations(), QStringList());
        EXPECT_EQ(balanceTotal(), before);
    };

    // Merges the invoice alone into a payment, then undoes it.
    window.selectionChanged(100001, {first}, first);
    window.cbBankIndex = 0;
    ASSERT_TRUE(window.bZahlenClick());
    sound("merged");
    window.selectionChanged(100001, {first}, first);
    ASSERT_TRUE(window.bUndoClick());
    sound("undone");
    // Offsets the invoice against the credit note at a fixed date; the credit note carries the
    // focus.
    window.selectionChanged(100001, {first, second}, second);
    window.cxDateEdit1 = QDate(2025, 3, 25);
    ASSERT_TRUE(window.bVerrechnenClick());
    sound("offset");
}

}  // namespace
