// "Buchen" of the open-item windows: merged payments of debtors and creditors posted with their
// cash discount, VAT shares and split corrections, leads merged through the windows themselves.

#include "MergedPaymentFixture.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "books/Messages.h"
#include "journal/BatchPosting.h"
#include "journal/TBookingStapel.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/Partners.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/db/Statement.h"
#include "posting/TBuchungsErfassung.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using partnertests::MergedPaymentBook;
using platform::Money;
using testsupport::m;
using Slot = testsupport::PostingBookkeeping::VatSlot;

class MergedPaymentTest : public MergedPaymentBook, public testing::Test {
protected:
    // What every posted payment leaves: sound books, the partner's account at its items, no
    // snapshot rows or orders, the partner's icon back to "E.ico".
    void expectSettled(int partnerNr)
    {
        EXPECT_EQ(bookViolations(), QStringList());
        EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_Positionen")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from KOP_Positionen")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBuchungenKredi")), 0);
        EXPECT_EQ(verbuchenIcon(partnerNr), QStringLiteral("E.ico"));
    }
    int leads(const char* letter)
    {
        return count(QStringLiteral("select count(*) from Debitoren_OP where Status_Sign = '%1'").arg(QLatin1String(letter)))
            + count(QStringLiteral("select count(*) from Kreditoren_OP where Status_Sign = '%1'").arg(QLatin1String(letter)));
    }
};

TEST_F(MergedPaymentTest, EachVatCaseOfBothSidesIsBookedAndTheItemGoes)
{
    struct Case {
        const char* name;
        int partner;
        const char* code;                 // the invoice's VAT code; "" for none
        const char* amount;
        std::vector<Slot> vatSlots;         // the VAT slots of a merged split item
        bool lateForDiscount;
        QStringList bookings;
    };
    const Case cases[] = {
        {"debtor: discount without VAT", 100001, "", "1000.00", {}, false,
         {"3800 100001 20.00 Debitor: 100001", "1020 100001 980.00 Debitor: 100001"}},
        {"debtor: discount with its VAT share", 100001, "V77", "1077.00", {}, false,
         {"3800 100001 20.00 Debitor: 100001", "2200 100001 1.54 Debitor: 100001",
          "1020 100001 1055.46 Debitor: 100001"}},
        // VAT slots of a merge beside what the item holds: what it holds decides, the slots are not read.
        {"debtor: VAT slots", 100001, "V77", "1077.00", {{2200, QStringLiteral("Geschuldete MWST"), "1.04"},
                                                         {2203, QStringLiteral("Bezugsteuer"), "0.50"}}, false,
         {"3800 100001 20.00 Debitor: 100001", "2200 100001 1.54 Debitor: 100001",
          "1020 100001 1055.46 Debitor: 100001"}},
        {"debtor: no discount, no VAT", 100001, "", "1000.00", {}, true, {"1020 100001 1000.00 Debitor: 100001"}},
        {"debtor: no discount with a VAT account", 100001, "V77", "1077.00", {}, true,
         {"1020 100001 1077.00 Debitor: 100001"}},
        {"creditor: discount without VAT", 200001, "", "1000.00", {}, false,
         {"200001 4900 20.00 Kreditor: 200001", "200001 1020 980.00 Kreditor: 200001"}},
        {"creditor: one tax account", 200001, "E77", "1077.00", {}, false,
         {"200001 4900 20.00 Kreditor: 200001", "200001 1170 1.54 Kreditor: 200001",
          "200001 1020 1055.46 Kreditor: 200001"}},
        {"creditor: both tax accounts", 200001, "B77", "1077.00", {}, false,
         {"200001 4900 20.00 Kreditor: 200001", "2203 1170 1.54", "200001 1020 980.00 Kreditor: 200001"}},
        {"creditor: non-deductible input tax", 200001, "NA77", "1077.00", {}, false,
         {"200001 4900 20.00 Kreditor: 200001", "200001 1170 1.54 Kreditor: 200001",
          "1170 6510 0.31 Kreditor: 200001", "200001 1020 1055.46 Kreditor: 200001"}},
        {"creditor: VAT slots", 200001, "", "1077.00", {{1170, QStringLiteral("Vorsteuer"), "1.54"}}, false,
         {"200001 4900 21.54 Kreditor: 200001", "200001 1020 1055.46 Kreditor: 200001"}},
        {"creditor: no discount with a VAT account", 200001, "E77", "1077.00", {}, true,
         {"200001 1020 1077.00 Kreditor: 200001"}},
    };
    int voucher = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString beleg = QStringLiteral("R-%1").arg(++voucher);
        const int opNr = invoice(c.partner, beleg, c.amount, QString::fromLatin1(c.code));
        if (!c.vatSlots.empty())
            makeMerged(c.partner, beleg, c.vatSlots);
        // Paid on the last day of the discount, or after it.
        const QDate paid = c.lateForDiscount ? QDate(2025, 3, 25) : QDate(2025, 3, 20);
        merge(c.partner, opNr, 1020, std::nullopt, paid);
        EXPECT_EQ(verbuchenIcon(c.partner), QStringLiteral("SP.ico"));
        const int generatorBefore = belegGenerator();
        const QString zahlung = QStringLiteral("Z-%1").arg(voucher);
        if (!isDebtor(c.partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        ASSERT_TRUE(buchen(c.partner, {opNr}, zahlung, paid));
        EXPECT_EQ(journal(zahlung), c.bookings);
        EXPECT_FALSE(openItem(c.partner, opNr));
        EXPECT_EQ(saldo(c.partner), Money());
        // The payment went out under a voucher of its own: no number is drawn, and the window
        // shows the next free one again.
        EXPECT_EQ(belegGenerator(), generatorBefore);
        EXPECT_EQ(window(c.partner).eBeleg_Nr, QString::number(generatorBefore + 1));
        expectSettled(c.partner);
    }
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
}

TEST_F(MergedPaymentTest, APartialPaymentLeavesARemainderThatTheEngineSettlesLater)
{
    const int opNr = invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    execute(QStringLiteral("update Debitoren_OP set Mahnstufe = 2, MahnDatum = '2025-04-01' where OP_Nr = %1").arg(opNr));
    merge(100001, opNr, 1020, m("400.00"));
    ASSERT_TRUE(buchen(100001, {opNr}));
    EXPECT_EQ(journal(), QStringList{"1020 100001 400.00 Debitor: 100001"});
    EXPECT_FALSE(openItem(100001, opNr));

    const std::optional<books::OpenItemRow> rest = item(100001, QStringLiteral("R-1"));
    ASSERT_TRUE(rest);
    EXPECT_NE(rest->OP_Nr, opNr);
    EXPECT_EQ(rest->Status_Sign, QStringLiteral("R"));
    EXPECT_EQ(rest->OffenerBetrag, m("677.00"));
    EXPECT_EQ(rest->OffenerBasisBetrag, m("677.00"));
    // No discount on what is left, also for a payment dated before today: the day before the invoice.
    EXPECT_EQ(rest->SkontoDatum, QDate(2025, 3, 9));
    EXPECT_EQ(rest->MwSt_Konto_Nr, 2200);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where OP_Nr = %1 and ZahlBetrag = 0 "
                                   "and SkontoBetrag = 0 and ZahlBasisBetrag = 0 and SkontoBasisBetrag = 0 and RestBetrag = 0 "
                                   "and RestBasisBetrag = 0 and Selected = 0 and SelectedPoint_Nr = 0 and SP_Del = 0 "
                                   "and BankKonto_Nr = 0 and BankKonto = '' and FW = '' and FW_Booking = 0 "
                                   "and Mahnstufe = 2 and MahnDatum = '2025-04-01'").arg(rest->OP_Nr)), 1);
    expectSettled(100001);
    EXPECT_EQ(saldo(100001), m("677.00"));

    ASSERT_EQ(post(payment(100001, QStringLiteral("R-1"), "677.00")).result, posting::PostingResult::PaymentPosted);
    EXPECT_FALSE(item(100001, QStringLiteral("R-1")));
    EXPECT_EQ(saldo(100001), Money());
    EXPECT_EQ(bookViolations(), QStringList());
}

TEST_F(MergedPaymentTest, TwoLeadsArePostedEachThroughItsOwnBank)
{
    const int first = invoice(100001, QStringLiteral("R-1"), "1000.00", QString());
    const int second = invoice(100001, QStringLiteral("R-2"), "500.00", QString());
    merge(100001, first, 1020);
    merge(100001, second, 1025);
    ASSERT_TRUE(buchen(100001, {first, second}));
    EXPECT_EQ(journal(), (QStringList{"3800 100001 20.00 Debitor: 100001", "1020 100001 980.00 Debitor: 100001",
                                      "3800 100001 10.00 Debitor: 100001", "1025 100001 490.00 Debitor: 100001"}));
    // Only the payment through the bank kept in euros carries a foreign amount: 490.00 / 1.08.
    EXPECT_EQ(foreignParts(), (QStringList{"- 0 - -", "- 0 - -", "- 0 - -", "Kursbuchung 1 EUR 453.70"}));
    EXPECT_EQ(saldo(1020), m("980.00"));
    EXPECT_EQ(saldo(1025), m("490.00"));
    EXPECT_EQ(fwSaldo(1025), m("453.70"));
    EXPECT_EQ(saldo(100001), Money());
    expectSettled(100001);
}

// Two payments prepared with "Zahlen", one chosen and posted: "Buchen" posts that one under its
// date and voucher and names the one still waiting; posting that one too says nothing more.
TEST_F(MergedPaymentTest, BuchenNamesThePaymentsStillPrepared)
{
    const int first = invoice(100001, QStringLiteral("R-1"), "1000.00", QString());
    const int second = invoice(100001, QStringLiteral("R-2"), "500.00", QString());
    merge(100001, first, 1020);
    merge(100001, second, 1020);
    ASSERT_TRUE(buchen(100001, {second}));
    EXPECT_EQ(journal(), (QStringList{"3800 100001 10.00 Debitor: 100001", "1020 100001 490.00 Debitor: 100001"}));
    const QString name = window(100001).rows().partner(100001)->Name;
    EXPECT_EQ(prompts().lastMessage(),
              partners::kNochVorbereitetText + QStringLiteral("\nDebitor Nr 100001 %1, Beleg R-1: 980.00").arg(name));
    ASSERT_TRUE(openItem(100001, first));
    EXPECT_EQ(openItem(100001, first)->item.Status_Sign, QStringLiteral("B"));

    const qsizetype said = prompts().messages().size();
    ASSERT_TRUE(buchen(100001, {first}, QStringLiteral("Z-2")));
    EXPECT_EQ(prompts().messages().size(), said);
    expectSettled(100001);
}

TEST_F(MergedPaymentTest, RowsNameThePartnerOnItsSideAndThePersonalRowCarriesTheItemsVoucher)
{
    const int debtorItem = invoice(100001, QStringLiteral("R-1"), "1000.00", QString());
    const int creditorItem = invoice(200001, QStringLiteral("E-1"), "500.00", QString());
    merge(100001, debtorItem, 1020);
    merge(200001, creditorItem, 1020);
    ASSERT_TRUE(buchen(100001, {debtorItem}, QStringLiteral("Z-D")));
    prompts().expectQuestion(true);
    ASSERT_TRUE(buchen(200001, {creditorItem}, QStringLiteral("Z-K")));

    const auto text = [this](const QString& sql) { return cells(sql, 4); };
    EXPECT_EQ(text(QStringLiteral("select Soll, Haben, Text1, cast(BelegDatum as varchar(10)) from Buchung where Beleg_Nr = 'Z-D' "
                                  "order by Buchung_Nr")),
              (QStringList{"Gewährte Skonti|Muster AG|Debitor: 100001|2025-03-20",
                           "Bank|Muster AG|Debitor: 100001|2025-03-20"}));
    EXPECT_EQ(text(QStringLiteral("select Soll, Haben, Text1, cast(BelegDatum as varchar(10)) from Buchung where Beleg_Nr = 'Z-K' "
                                  "order by Buchung_Nr")),
              (QStringList{"Lieferant AG|Erhaltene Skonti|Kreditor: 200001|2025-03-20",
                           "Lieferant AG|Bank|Kreditor: 200001|2025-03-20"}));
    // The personal rows: no name, the booking's text, the item's voucher, the booking date today.
    EXPECT_EQ(text(QStringLiteral("select coalesce(p.Konto_Name, ''), coalesce(p.Text1, ''), p.KostenStelle_ID, "
                                  "cast(p.BuchungsDatum as varchar(10)) from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
                                  "where b.Beleg_Nr in ('Z-D', 'Z-K') and p.Konto_Nr in (100001, 200001) "
                                  "order by p.Buchung_Nr")),
              (QStringList{"|Debitor: 100001|R-1|2025-03-15", "|Debitor: 100001|R-1|2025-03-15",
                           "|Kreditor: 200001|E-1|2025-03-15", "|Kreditor: 200001|E-1|2025-03-15"}));
    // A payment in base currency on both sides is no exchange booking.
    EXPECT_EQ(foreignParts(QStringLiteral("Z-D")), (QStringList{"- 0 - -", "- 0 - -"}));
    EXPECT_EQ(foreignParts(QStringLiteral("Z-K")), (QStringList{"- 0 - -", "- 0 - -"}));
    expectSettled(200001);
}

TEST_F(MergedPaymentTest, RefusalsAndErrorsWriteNothingAndTheLeadsStayWaiting)
{
    failThirdBooking(QStringLiteral("Debitor: 100001"));
    const int debtorItem = invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    const int creditorItem = invoice(200001, QStringLiteral("E-1"), "500.00", QString());
    const auto nothingWritten = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(journal(), QStringList());
        EXPECT_EQ(leads("B"), 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_Positionen")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from KOP_Positionen")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from ZahlBuchungenKredi")), 1);
        EXPECT_EQ(saldo(1020), Money());
        EXPECT_EQ(bookViolations(), QStringList());
    };
    merge(100001, debtorItem, 1025);
    merge(200001, creditorItem, 1020);

    // Through the euro bank without any rate the bank's amount cannot be known.
    execute(QStringLiteral("delete from Wechselkurs"));
    EXPECT_FALSE(buchen(100001, {debtorItem}));
    EXPECT_EQ(prompts().lastMessage(), books::messages::kRateMissing);
    nothingWritten("no rate");
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                           "values ('EUR', 'CHF', 'Euro', 1.08)"));

    // The order of the creditor's payment has not gone out in a credit-transfer file.
    const int messages = static_cast<int>(prompts().messages().size());
    prompts().expectQuestion(false, partners::kKeinCreditTransferText);
    EXPECT_FALSE(buchen(200001, {creditorItem}));
    EXPECT_EQ(static_cast<int>(prompts().messages().size()), messages);
    nothingWritten("Nein");

    // A database error at the third booking: all of the run goes back, the message names it.
    EXPECT_FALSE(buchen(100001, {debtorItem}));
    EXPECT_TRUE(prompts().lastMessage().startsWith(books::messages::kDbErrorRollback + QLatin1Char('\n')))
        << prompts().lastMessage().toStdString();
    EXPECT_TRUE(prompts().lastMessage().contains(QStringLiteral("Testfehler")));
    nothingWritten("database error");

    // The next run posts the payment, once.
    ASSERT_TRUE(buchen(100001, {debtorItem}));
    EXPECT_EQ(journal().size(), 3);
    EXPECT_EQ(saldo(100001), Money());
    EXPECT_FALSE(buchen(100001, {debtorItem}));                 // nothing is left to post
    EXPECT_EQ(journal().size(), 3);
    EXPECT_EQ(bookViolations(), QStringList());
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
}

TEST_F(MergedPaymentTest, ALeadChangedSinceTheWindowReadItStopsTheRun)
{
    const int first = invoice(100001, QStringLiteral("R-1"), "1000.00", QString());
    const int second = invoice(100001, QStringLiteral("R-2"), "500.00", QString());
    merge(100001, first, 1020);
    merge(100001, second, 1020);
    partners::OpenItemWindow& w = window(100001);
    w.entryClick();
    w.selectionChanged(100001, {first, second}, second);
    w.cxDateEdit1 = QDate(2025, 3, 20);
    const QString drawn = QString::number(belegGenerator() + 1);
    EXPECT_EQ(w.eBeleg_Nr, drawn);
    // Another user undoes the second payment meanwhile.
    execute(QStringLiteral("update Debitoren_OP set Status_Sign = 'A', Selected = 0 where OP_Nr = %1").arg(second));
    EXPECT_FALSE(w.bBuchenClick());
    EXPECT_EQ(prompts().lastMessage(), partners::kGeaendertText);
    EXPECT_EQ(journal(), QStringList());
    EXPECT_EQ(leads("B"), 1);

    // The first lead had drawn its number before the second stopped the run: the window keeps it,
    // and the payment made again carries it, so no number is lost.
    EXPECT_EQ(QString::number(belegGenerator()), drawn);
    EXPECT_EQ(w.eBeleg_Nr, drawn);
    w.selectionChanged(100001, {first}, first);
    w.cxDateEdit1 = QDate(2025, 3, 20);
    ASSERT_TRUE(w.bBuchenClick()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(journal(drawn), (QStringList{QStringLiteral("3800 100001 20.00 Debitor: 100001"),
                                           QStringLiteral("1020 100001 980.00 Debitor: 100001")}));
    EXPECT_EQ(QString::number(belegGenerator()), drawn);
    EXPECT_EQ(w.eBeleg_Nr, QString::number(drawn.toInt() + 1));
    EXPECT_EQ(bookViolations(), QStringList());
}

TEST_F(MergedPaymentTest, ZahlungVerbuchenInTheWindowPostsReloadsAndProposesTheUnusedVoucherAgain)
{
    const int opNr = invoice(100001, QStringLiteral("R-1"), "1000.00", QString());
    merge(100001, opNr, 1020);
    partners::TDebitorenOP& logic = session().Partners().DebitorenOP();
    partners::OpenItemWindowWidget window(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
    logic.setWindow({{}, [&window] { window.reload(); }, {}});
    logic.sbDebitorenClick();
    window.show();
    const auto partnerRow = window.grid().master().findRow(QStringLiteral("Nr"), platform::db::Value(std::int64_t{100001}));
    ASSERT_TRUE(partnerRow);
    window.grid().master().setFocusedRow(*partnerRow);
    platform::grid::GridView& items = window.grid().detail();
    items.setFocusedRow(0);
    items.selectRows({0});
    ASSERT_EQ(logic.countedOpNrs(), std::vector<int>{opNr});
    auto* buchen = window.findChild<QPushButton*>(QStringLiteral("bBuchen"));
    ASSERT_TRUE(buchen->isEnabled());
    // Typed as a bookkeeper types it, dots and all.
    auto* date = window.findChild<QLineEdit*>(QStringLiteral("cxDateEdit1"));
    date->clear();
    QTest::keyClicks(date, QStringLiteral("20.03.2025"));
    auto* voucher = window.findChild<QLineEdit*>(QStringLiteral("eBeleg_Nr"));
    const QString proposed = voucher->text();
    EXPECT_FALSE(proposed.isEmpty());
    voucher->clear();
    QTest::keyClicks(voucher, QStringLiteral("Z-9"));
    buchen->click();

    EXPECT_EQ(journal(QStringLiteral("Z-9")).size(), 2);
    EXPECT_FALSE(openItem(100001, opNr));
    EXPECT_EQ(items.displayedRowCount(), 0);
    // Posted under the typed voucher: the next free number is shown again.
    EXPECT_EQ(voucher->text(), proposed);
    EXPECT_FALSE(buchen->isEnabled());
    expectSettled(100001);
}

// Three payments, each under the voucher the window shows, with discount and VAT bookings: the
// vouchers follow each other and the generator has drawn nothing else; after a voucher typed ahead
// of the generator the window shows the number after it.
TEST_F(MergedPaymentTest, PaymentsUnderTheProposedVouchersLeaveNoGap)
{
    QStringList used;
    for (int i = 1; i <= 3; ++i) {
        const QString beleg = QStringLiteral("R-%1").arg(i);
        const int opNr = invoice(100001, beleg, "1077.00", QStringLiteral("V77"));
        merge(100001, opNr, 1020);
        const QString shown = window(100001).eBeleg_Nr;
        ASSERT_TRUE(buchen(100001, {opNr}, shown));
        used << QString::number(belegGenerator());
        EXPECT_EQ(used.back(), shown);
        EXPECT_EQ(journal(used.back()).size(), 3) << "discount, its VAT share and the payment";
    }
    EXPECT_EQ(used[1].toInt(), used[0].toInt() + 1);
    EXPECT_EQ(used[2].toInt(), used[1].toInt() + 1);
    EXPECT_EQ(window(100001).eBeleg_Nr.toInt(), used[2].toInt() + 1);

    const int opNr = invoice(100001, QStringLiteral("R-4"), "1077.00", QStringLiteral("V77"));
    merge(100001, opNr, 1020);
    const QString typed = QString::number(belegGenerator() + 5);
    ASSERT_TRUE(buchen(100001, {opNr}, typed));
    EXPECT_EQ(belegGenerator(), typed.toInt());
    EXPECT_EQ(window(100001).eBeleg_Nr.toInt(), typed.toInt() + 1) << "none below a number given out";
    expectSettled(100001);
}

// One computer, walked as the bookkeeper did: the batch window and both open-item windows show the
// next free voucher number, and showing takes none. Two debtor payments, two creditor payments and
// the next batch booking take their numbers as they are saved, in that order and without a gap,
// also where a window still shows a number another one has taken meanwhile.
TEST_F(MergedPaymentTest, VouchersFollowTheOrderOfSavingAcrossTheWindows)
{
    journal::TBookingStapel& stapel = session().BookingStapel();
    stapel.Button_NeueBuchung_Click();
    const int first = belegGenerator() + 1;
    EXPECT_EQ(stapel.eBeleg_Nr, QString::number(first));
    std::vector<int> debtorItems;
    std::vector<int> creditorItems;
    for (int i = 1; i <= 3; ++i) {
        debtorItems.push_back(invoice(100001, QStringLiteral("R-%1").arg(i), "1000.00", QString()));
        creditorItems.push_back(invoice(200001, QStringLiteral("E-%1").arg(i), "500.00", QString()));
    }
    window(100001).entryClick();
    window(200001).entryClick();
    EXPECT_EQ(window(100001).eBeleg_Nr, QString::number(first));
    EXPECT_EQ(window(200001).eBeleg_Nr, QString::number(first));
    EXPECT_EQ(belegGenerator(), first - 1) << "three windows show the number, none took it";

    // Each posts under what its window shows, as a bookkeeper who types nothing.
    const auto pay = [this](int partner, int opNr) {
        merge(partner, opNr, 1020);
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        return buchen(partner, {opNr}, window(partner).eBeleg_Nr);
    };
    ASSERT_TRUE(pay(100001, debtorItems[0]));
    ASSERT_TRUE(pay(100001, debtorItems[1]));
    ASSERT_TRUE(pay(200001, creditorItems[0]));
    ASSERT_TRUE(pay(200001, creditorItems[1]));
    EXPECT_EQ(window(100001).eBeleg_Nr, QString::number(first + 2)) << "shown before the creditor payments";

    // Back at the batch window it shows the next free number; saved, the booking takes it.
    EXPECT_EQ(stapel.eBeleg_Nr, QString::number(first));
    stapel.renewBelegNr();
    EXPECT_EQ(stapel.eBeleg_Nr, QString::number(first + 4));
    stapel.cxDateEdit1 = QDate(2025, 3, 20);
    stapel.cxDateEdit1Exit();
    stapel.cbSoll.selectText(label(1000));
    stapel.cbHaben.selectText(label(1020));
    stapel.eBasisBetrag.setValue(m("200.00"));
    ASSERT_EQ(stapel.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(stapel.eBeleg_Nr, QString::number(first + 5));
    // The debtor window still shows the number it showed before: its payment draws the next.
    ASSERT_TRUE(pay(100001, debtorItems[2]));
    ASSERT_EQ(session().Batch().bBookingOutClick().size(), 1u);

    QStringList order;
    platform::db::Statement vouchers(connection(), QStringLiteral("select Beleg_Nr from Buchung where Beleg_Nr not like '%-%' "
                                                                  "order by Buchung_Nr"));
    for (vouchers.execute(); vouchers.next();) {
        if (order.isEmpty() || order.back() != vouchers.getString(0))
            order << vouchers.getString(0);
    }
    QStringList expected;
    for (int nr = first; nr <= first + 5; ++nr)
        expected << QString::number(nr);
    std::swap(expected[4], expected[5]);   // the batch booking is posted after the third payment
    EXPECT_EQ(order, expected);
    EXPECT_EQ(belegGenerator(), first + 5);
    EXPECT_EQ(bookViolations(), QStringList());
}

class MergedPaymentManualVoucherTest : public MergedPaymentBook, public testing::Test {
protected:
    MergedPaymentManualVoucherTest() : MergedPaymentBook(PostingBookkeeping::settings()) {}
};

TEST_F(MergedPaymentManualVoucherTest, WithoutAutomaticNumbersTheTypedVoucherStays)
{
    const int opNr = invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    merge(100001, opNr, 1020);
    const int generator = belegGenerator();
    ASSERT_TRUE(buchen(100001, {opNr}, QStringLiteral("Bank-7")));
    EXPECT_EQ(journal(QStringLiteral("Bank-7")).size(), 3);
    EXPECT_EQ(window(100001).eBeleg_Nr, QStringLiteral("Bank-7"));
    EXPECT_EQ(belegGenerator(), generator);                   // the writers draw none of their own
    EXPECT_EQ(bookViolations(), QStringList());
}

// Cash basis: each payment of a debtor item releases its share of the invoice's parked VAT and
// revenue, the last one the rest, so that nothing is released twice.
class MergedPaymentCashBasisTest : public MergedPaymentBook, public testing::Test {
protected:
    MergedPaymentCashBasisTest() : MergedPaymentBook(withAutoBelegNr(cashBasisSettings())) {}
};

TEST_F(MergedPaymentCashBasisTest, EachPaymentReleasesItsShareAndTheLastTheRest)
{
    const int full = invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    const int part = invoice(100001, QStringLiteral("R-2"), "2154.00", QStringLiteral("V77"));
    EXPECT_EQ(saldo(2201), m("231.00"));
    EXPECT_EQ(saldo(3290), m("3000.00"));

    merge(100001, full, 1020);
    ASSERT_TRUE(buchen(100001, {full}, QStringLiteral("Z-1")));
    EXPECT_EQ(saldo(2201), m("154.00"));                      // R-1's 77.00 released
    EXPECT_EQ(saldo(3290), m("2000.00"));
    EXPECT_EQ(bookViolations(), QStringList());

    merge(100001, part, 1020, m("1000.00"));
    ASSERT_TRUE(buchen(100001, {part}, QStringLiteral("Z-2")));
    // A partial payment releases its share: 1000.00 of 2154.00 holds 71.49 VAT, in rows of the
    // payment's own booking.
    EXPECT_EQ(journal(QStringLiteral("Z-2")), (QStringList{"1020 100001 1000.00 Debitor: 100001"}));
    EXPECT_EQ(count(QStringLiteral("select count(distinct Buchung_Nr) from KontoPosition where Beleg_Nr = 'Z-2'")), 1);
    EXPECT_EQ(cells(QStringLiteral("select Konto_Nr, Gegenkonto_Nr, cast(SollBasis as varchar(20)), Text1 from KontoPosition "
                                   "where Beleg_Nr = 'Z-2' and Konto_Nr in (2201, 3290) order by Konto_Nr"), 4),
              (QStringList{"2201|2200|71.49|Debitor: 100001", "3290|3200|928.51|Debitor: 100001"}));
    EXPECT_EQ(saldo(2201), m("82.51"));
    EXPECT_EQ(bookViolations(), QStringList());

    // The engine's payment of the rest releases what R-2 still parks.
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-2"), "1154.00")).result, posting::PostingResult::PaymentPosted);
    EXPECT_EQ(saldo(2201), Money());
    EXPECT_EQ(saldo(3290), Money());
    EXPECT_EQ(saldo(2200), m("229.46"));                      // 231.00 less the discount's 1.54
    EXPECT_EQ(bookViolations(), QStringList());
    EXPECT_FALSE(session().State().SollVersteuerung);
}

// A file of 2027 at 8.1 %: the bookkeeper enters payments made on other days than the one of the
// entry. The window's "Datum", typed first, decides the discount of each item chosen, stays while
// the partner and the items are chosen and merged, and dates the bookings of "Buchen".
class OpenItemDatumTest : public MergedPaymentBook, public testing::Test {
protected:
    static books::BuchhaltungRow file2027()
    {
        books::BuchhaltungRow row = withAutoBelegNr(settings());
        row.Von = QStringLiteral("01.01.2027");
        row.Bis = QStringLiteral("31.12.2027");
        return row;
    }
    OpenItemDatumTest() : MergedPaymentBook(file2027())
    {
        addCodeAt(8.1, QStringLiteral("V81"), 0, 2200);
        addCodeAt(8.1, QStringLiteral("E81"), 1170, 0);
        if (!reload())
            throw std::runtime_error("the posting engine did not start");
    }
    // An invoice of 1'081.00 (1'000.00 and 8.1 % VAT), 2 % discount within 10 days.
    int invoiceOf(int partnerNr, const QString& beleg, const QDate& date)
    {
        posting::Booking r = invoiceRequest(partnerNr, beleg, m("1081.00"),
                                            isDebtor(partnerNr) ? QStringLiteral("V81") : QStringLiteral("E81"));
        r.BelegDatum = r.BuchungsDatum = date;
        const posting::PostingOutcome outcome = post(r);
        EXPECT_TRUE(outcome.committed()) << outcome.message.toStdString() << outcome.detail.toStdString();
        return item(partnerNr, beleg).value().OP_Nr;
    }
    void typeDatum(partners::OpenItemWindow& w, const QDate& datum)
    {
        w.cxDateEdit1 = datum;
        w.cxDateEdit1Exit();
    }
};

TEST_F(OpenItemDatumTest, TheDiscountGoesByTheDatumTypedFirstAndTheBookingsCarryIt)
{
    struct Case {
        const char* name;
        QDate today;         // the day of the entry
        QDate invoiced;
        QDate datum;         // the payment's date, typed before anything is chosen
        QDate retyped;       // typed over it once the item is chosen, then typed back
        bool discount;       // by `datum`; by `retyped` the other way round
    };
    const Case cases[] = {
        {"paid within the discount days, entered in December", QDate(2027, 12, 10), QDate(2027, 1, 10),
         QDate(2027, 1, 15), QDate(2027, 1, 21), true},
        {"paid after them, entered before the year began", QDate(2026, 12, 14), QDate(2027, 1, 1),
         QDate(2027, 1, 20), QDate(2027, 1, 11), false},
    };
    const struct {
        int partner;
        QStringList withDiscount, without;
    } sides[] = {
        {100001,
         {"3800 100001 20.00 Debitor: 100001", "2200 100001 1.62 Debitor: 100001", "1020 100001 1059.38 Debitor: 100001"},
         {"1020 100001 1081.00 Debitor: 100001"}},
        {200001,
         {"200001 4900 20.00 Kreditor: 200001", "200001 1170 1.62 Kreditor: 200001", "200001 1020 1059.38 Kreditor: 200001"},
         {"200001 1020 1081.00 Kreditor: 200001"}},
    };
    const Money skonto = m("21.62");
    int voucher = 0;
    for (const auto& side : sides)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(side.partner) + ": " + c.name);
            clock().set(c.today);
            const QString zahlung = QStringLiteral("Z-%1").arg(++voucher);
            const int opNr = invoiceOf(side.partner, QStringLiteral("R-%1").arg(voucher), c.invoiced);
            partners::OpenItemWindow& w = window(side.partner);
            w.entryClick();
            typeDatum(w, c.datum);
            w.partnerSelectionChanged({side.partner}, side.partner);
            w.selectionChanged(side.partner, {opNr}, opNr);
            EXPECT_EQ(w.eSkonto, c.discount ? skonto : Money());
            EXPECT_EQ(w.eB, m("1081.00") - w.eSkonto);

            // Typed over, the discount follows, in the sums and in the item's row; typed back, too.
            typeDatum(w, c.retyped);
            EXPECT_EQ(w.eSkonto, c.discount ? Money() : skonto);
            EXPECT_EQ(openItem(side.partner, opNr)->item.SkontoBetrag, w.eSkonto);
            typeDatum(w, c.datum);
            EXPECT_EQ(w.eSkonto, c.discount ? skonto : Money());

            // Choosing the partner again starts over and keeps the date.
            w.partnerSelectionChanged({side.partner}, side.partner);
            w.selectionChanged(side.partner, {opNr}, opNr);
            EXPECT_EQ(w.eSkonto, c.discount ? skonto : Money());
            w.cbBankIndex = 0;
            ASSERT_EQ(w.cbBank.at(0).Konto_Nr, 1020);
            ASSERT_TRUE(w.bZahlenClick()) << prompts().lastMessage().toStdString();
            EXPECT_EQ(w.countedOpNrs(), std::vector<int>{opNr});
            EXPECT_EQ(w.cxDateEdit1, c.datum);

            if (!isDebtor(side.partner))
                prompts().expectQuestion(true, partners::kKeinCreditTransferText);
            w.eBeleg_Nr = zahlung;
            ASSERT_TRUE(w.bBuchenClick()) << prompts().lastMessage().toStdString();
            EXPECT_EQ(journal(zahlung), c.discount ? side.withDiscount : side.without);
            EXPECT_EQ(count(QStringLiteral("select count(*) from Buchung where Beleg_Nr = '%1' and BelegDatum = '%2'")
                                .arg(zahlung, c.datum.toString(Qt::ISODate))),
                      journal(zahlung).size());
            EXPECT_EQ(saldo(side.partner), Money());
            EXPECT_EQ(w.cxDateEdit1, c.datum) << "the next payment of the statement is dated alike";
            EXPECT_EQ(bookViolations(), QStringList());
            // Shown anew, the window proposes the day of the entry within the year.
            w.closeWindow();
            w.entryClick();
            EXPECT_EQ(w.cxDateEdit1, std::clamp(c.today, QDate(2027, 1, 1), QDate(2027, 12, 31)));
            w.closeWindow();
        }
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
}

}  // namespace
