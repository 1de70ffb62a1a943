// Leaving "OPBeleg Nr": the partner who owns the item, the amount still open and the panel.

#include "support/BatchBookkeepingOn.h"

#include "journal/NamedItemCheck.h"
#include "journal/OpenAmountProposal.h"

#include <gtest/gtest.h>

namespace {

using testsupport::m;

class OpenAmount : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    OpenAmount()
    {
        setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
        invoice(100001, QStringLiteral("R-1"), "1000.00");  // dated 10.03.2025
        stapel().Button_NeueBuchung_Click();
    }
    journal::OpenAmountProposal& proposal() { return openAmount(); }
    // A payment entered in the batch window: 1020 Bank against the partner, then the reference.
    void enterPayment(int partner, const QString& beleg, const QDate& date = QDate(2025, 3, 15))
    {
        auto& s = stapel();
        s.cxDateEdit1 = date;
        s.cbSoll.setItemIndex(-1);
        s.cbSoll.selectText(label(1020));
        s.cxComboBox1Click();
        s.cbHaben.setItemIndex(-1);
        s.cbHaben.selectText(label(partner));
        s.cxComboBox2Click();
        s.eOPBeleg_Nr.Text = beleg;
        prompts().clearMessages();
        s.eOPBeleg_NrExit();
    }
    // A payment to a creditor: the creditor debited against 1020 Bank, then the reference.
    void enterCreditorPayment(int creditor, const QString& beleg, const QDate& date)
    {
        auto& s = stapel();
        s.cxDateEdit1 = date;
        s.cbSoll.setItemIndex(-1);
        s.cbSoll.selectText(label(creditor));
        s.cxComboBox1Click();
        s.cbHaben.setItemIndex(-1);
        s.cbHaben.selectText(label(1020));
        s.cxComboBox2Click();
        s.eOPBeleg_Nr.Text = beleg;
        prompts().clearMessages();
        s.eOPBeleg_NrExit();
    }
    void stagePayment(const char* amount)
    {
        auto r = payment(100001, QStringLiteral("R-1"), amount);
        ASSERT_TRUE(stage(r).committed());
    }
};

TEST_F(OpenAmount, WithinTheDiscountWindowTheDiscountIsTakenOff)
{
    enterPayment(100001, QStringLiteral("R-1"));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("980.00"));
    ASSERT_EQ(proposal().gOP.size(), 1u);  // the invoice's ledger row
    EXPECT_EQ(proposal().gOP[0].Betrag, m("1000.00"));
}

TEST_F(OpenAmount, APendingPaymentLowersTheProposalAndShowsNegative)
{
    stagePayment("200.00");
    enterPayment(100001, QStringLiteral("R-1"));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("780.00"));
    ASSERT_EQ(proposal().gOP.size(), 2u);
    EXPECT_EQ(proposal().gOP[1].Betrag, m("-200.00"));
}

TEST_F(OpenAmount, AfterTheWindowTheBookedAndPendingSumsAreProposed)
{
    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-1"), "300.00")).committed());
    stagePayment("100.00");
    enterPayment(100001, QStringLiteral("R-1"), QDate(2025, 3, 25));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("600.00"));
    EXPECT_EQ(proposal().OffenerBasisBetrag, m("600.00"));
    EXPECT_EQ(proposal().gOP.size(), 3u);
}

// A creditor's invoice credits its account and a payment debits it; the open amount is the sum
// of its ledger rows as they stand, not turned round.
TEST_F(OpenAmount, ACreditorsOpenAmountIsItsBookedRowsLessPending)
{
    setTerms(200001, {.skontoTage = 10, .skontoSatz = 2.0});
    stapel().Init();  // the pickers take the new terms
    invoice(200001, QStringLiteral("L-5"), "500.00");
    enterCreditorPayment(200001, QStringLiteral("L-5"), QDate(2025, 3, 15));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("490.00"));

    ASSERT_TRUE(post(payment(200001, QStringLiteral("L-5"), "200.00")).committed());
    ASSERT_TRUE(stage(payment(200001, QStringLiteral("L-5"), "50.00")).committed());
    enterCreditorPayment(200001, QStringLiteral("L-5"), QDate(2025, 3, 25));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("250.00"));
    EXPECT_EQ(proposal().OffenerBasisBetrag, m("250.00"));
    ASSERT_EQ(proposal().gOP.size(), 3u);
    EXPECT_EQ(proposal().gOP[0].Betrag, m("500.00"));
    EXPECT_EQ(proposal().gOP[1].Betrag, m("-200.00"));
    EXPECT_EQ(proposal().gOP[2].Betrag, m("-50.00"));
}

TEST_F(OpenAmount, AnOffsetItemIsOneRowWithOrWithoutItsDiscount)
{
    execute(QStringLiteral("update Debitoren_OP set Verrechnen = 5, SkontoDatum = '2025-03-20' where Beleg = 'R-1'"));
    enterPayment(100001, QStringLiteral("R-1"), QDate(2025, 3, 20));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("980.00"));
    ASSERT_EQ(proposal().gOP.size(), 1u);
    EXPECT_EQ(proposal().gOP[0].Betrag, m("980.00"));
    enterPayment(100001, QStringLiteral("R-1"), QDate(2025, 3, 21));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("1000.00"));
}

TEST_F(OpenAmount, AnotherPartnersVoucherSwitchesToThatPartnerEvenBelow1000)
{
    invoice(45, QStringLiteral("K-1"), "50.00");
    enterPayment(100001, QStringLiteral("K-1"));
    ASSERT_NE(stapel().cbHaben.current(), nullptr);
    EXPECT_EQ(stapel().cbHaben.current()->Konto_Nr, 45);
    EXPECT_EQ(stapel().cbHaben.Text(), QStringLiteral("0045 Kleinkunde"));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("50.00"));
}

TEST_F(OpenAmount, TwoOtherOwnersKeepTheAccountsAndSaySo)
{
    invoice(45, QStringLiteral("D-1"), "50.00");
    invoice(100002, QStringLiteral("D-1"), "60.00");
    enterPayment(100001, QStringLiteral("D-1"));
    EXPECT_EQ(stapel().cbHaben.current()->Konto_Nr, 100001);
    EXPECT_EQ(prompts().lastMessage(), journal::kMehrereOPKontenText);
}

TEST_F(OpenAmount, AForeignPartnersAmountGoesIntoTheForeignField)
{
    invoice(100002, QStringLiteral("E-1"), "100.00");
    enterPayment(100002, QStringLiteral("E-1"), QDate(2025, 3, 25));
    EXPECT_EQ(stapel().eFWBetrag.Value(), m("100.00"));
}

// A new line names no item of the line before: after a payment is saved its reference is empty and
// the panel lists the partner's open items for the next one; a line that is no payment shows
// neither a greyed reference nor an earlier line's items.
TEST_F(OpenAmount, ANewLineKeepsNoItemOfThePreviousLine)
{
    invoice(100001, QStringLiteral("R-2"), "250.00");
    enterPayment(100001, QStringLiteral("R-1"));
    ASSERT_EQ(stapel().OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_TRUE(stapel().eOPBeleg_Nr.Enabled);
    EXPECT_TRUE(stapel().eOPBeleg_Nr.Text().isEmpty());
    ASSERT_EQ(stapel().gOPView().size(), 2u);
    EXPECT_EQ(stapel().gOPView()[0].Beleg, QStringLiteral("R-1"));
    EXPECT_EQ(stapel().gOPView()[1].Beleg, QStringLiteral("R-2"));

    enterPayment(100001, QStringLiteral("R-2"));
    ASSERT_FALSE(stapel().gOPView().empty());
    auto& s = stapel();
    s.cbHaben.setItemIndex(-1);
    s.cbHaben.selectText(label(3200));   // a cash sale now: no payment
    s.cxComboBox2Click();
    EXPECT_FALSE(s.eOPBeleg_Nr.Enabled);
    EXPECT_TRUE(s.eOPBeleg_Nr.Text().isEmpty());
    EXPECT_TRUE(s.gOPView().empty());
    s.eBasisBetrag.setValue(m("50.00"));
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved);
    EXPECT_EQ(pendingRows().back().OPBeleg_Nr, QStringLiteral("0"));
}

// A voucher no item has is said to be none of the partner's and stays to be corrected, with the
// partner's items listed to choose from; the reference stays open also after "Reset", and left
// empty it is asked for.
TEST_F(OpenAmount, AnUnknownVoucherIsSaidAndTheItemsListed)
{
    enterPayment(100001, QStringLiteral("X-9"));
    EXPECT_EQ(stapel().eOPBeleg_Nr.Text(), QStringLiteral("X-9"));
    EXPECT_TRUE(stapel().eOPBeleg_Nr.Enabled);
    EXPECT_EQ(prompts().messages(), QStringList{journal::kKeinOPText.arg(QStringLiteral("X-9"), label(100001))
                                                + QLatin1Char('\n') + journal::kOPBelegKorrigierenText});
    EXPECT_EQ(stapel().FocusRequest, journal::TBookingStapel::Focus::OpenItemReference);
    ASSERT_EQ(stapel().gOPView().size(), 1u);
    EXPECT_EQ(stapel().gOPView()[0].Beleg, QStringLiteral("R-1"));
    stapel().bResetUndoClick();
    EXPECT_TRUE(stapel().eOPBeleg_Nr.Enabled);
    EXPECT_TRUE(stapel().eOPBeleg_Nr.TabStop);
    enterPayment(100001, QString());
    EXPECT_EQ(prompts().lastMessage(), journal::kOPBelegFehltText);
    EXPECT_EQ(stapel().FocusRequest, journal::TBookingStapel::Focus::OpenItemReference);
}

// A credit note (or payment) of a partner without items names none: the reference is closed and
// out of the tab order, never asked for, and the row is saved without one. An invoice of the
// partner saved in the batch is an item to name at once: listed with its voucher, taken by the
// next line, and posted before that line by "Stapel buchen".
TEST_F(OpenAmount, APartnerWithoutItemsIsNeverAskedForOne)
{
    auto& s = stapel();
    enter(QDate(2025, 3, 14), 3200, 45, "20.00", QStringLiteral("-"));
    EXPECT_FALSE(s.eOPBeleg_Nr.Enabled);
    EXPECT_FALSE(s.eOPBeleg_Nr.TabStop);
    EXPECT_TRUE(s.gOPView().empty());
    prompts().clearMessages();
    s.FocusRequest = journal::TBookingStapel::Focus::None;
    s.eOPBeleg_NrExit();
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(s.FocusRequest, journal::TBookingStapel::Focus::None);

    enter(QDate(2025, 3, 12), 45, 3200, "107.70", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("R-45");
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    enter(QDate(2025, 3, 10), 3200, 45, "20.00", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("G-45");
    EXPECT_TRUE(s.eOPBeleg_Nr.Enabled);
    EXPECT_TRUE(s.eOPBeleg_Nr.TabStop);
    ASSERT_EQ(s.gOPView().size(), 1u);
    EXPECT_EQ(s.gOPView()[0].Beleg, QStringLiteral("R-45"));
    EXPECT_EQ(s.gOPView()[0].Betrag, m("107.70"));
    s.gOPDblClick(0);
    EXPECT_EQ(s.eOPBeleg_Nr.Text(), QStringLiteral("R-45"));
    EXPECT_EQ(s.eBasisBetrag.Value(), m("20.00")) << "the amount typed before stays";
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(pendingRows().back().OPBeleg_Nr, QStringLiteral("R-45"));

    s.bBookingOutClick();
    ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    ASSERT_TRUE(item(45, QStringLiteral("R-45")).has_value());
    EXPECT_EQ(item(45, QStringLiteral("R-45"))->OffenerBasisBetrag, m("87.70"));
    EXPECT_FALSE(item(45, QStringLiteral("G-45")).has_value()) << "no credit item beside it";
    EXPECT_EQ(saldo(45), m("87.70"));
}

// An amount typed before the item is named stays; one the window proposed follows the item named.
TEST_F(OpenAmount, ATypedAmountStaysAndAProposedOneFollowsTheItem)
{
    invoice(100001, QStringLiteral("R-2"), "250.00");
    auto& s = stapel();
    enterPayment(100001, QStringLiteral("R-1"));
    EXPECT_EQ(s.eBasisBetrag.Value(), m("980.00"));
    s.eOPBeleg_Nr.Text = QStringLiteral("R-2");
    s.eOPBeleg_NrExit();
    EXPECT_EQ(s.eBasisBetrag.Value(), m("245.00"));

    s.eBasisBetrag.setText(QStringLiteral("500.00"));
    s.eOPBeleg_Nr.Text = QStringLiteral("R-1");
    s.eOPBeleg_NrExit();
    EXPECT_EQ(s.eBasisBetrag.Value(), m("500.00"));
    ASSERT_EQ(proposal().gOP.size(), 1u);   // what is open beside it
    EXPECT_EQ(proposal().gOP[0].Betrag, m("1000.00"));
}

// A payment dated 30.03. lists every item it can name, however many, by voucher date: a bookshop's
// school with fifty invoices of January, and invoices of 10.12. and 15.03. saved in the batch. The
// list is the same after "Stapel buchen" has posted those two: the invoice of 10.12. is last in
// both, never left out.
TEST_F(OpenAmount, APaymentListsTheSameItemsBeforeAndAfterStapelBuchen)
{
    for (int day = 1; day <= 50; ++day) {
        posting::Booking january = invoiceRequest(100001, QStringLiteral("J-%1").arg(day, 2, 10, QLatin1Char('0')), m("10.00"));
        january.BelegDatum = january.BuchungsDatum = QDate(2025, 1, 1).addDays(day % 28);
        ASSERT_TRUE(post(january).committed());
    }
    auto& s = stapel();
    for (const auto& [date, beleg] : {std::pair{QDate(2025, 12, 10), "R-DEZ"}, std::pair{QDate(2025, 3, 15), "R-MAR"}}) {
        enter(date, 100001, 3200, "200.00", QStringLiteral("-"), QStringLiteral("Schulbücher"));
        s.eBeleg_Nr = QString::fromLatin1(beleg);
        ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    }
    const auto listed = [&s] {
        QStringList items;
        for (const journal::OpenItemPanelRow& row : s.gOPView())
            items << QStringLiteral("%1 %2 %3").arg(row.Beleg, row.Belegdatum.toString(QStringLiteral("dd.MM.")),
                                                   row.Betrag.toDisplayString());
        return items;
    };
    enter(QDate(2025, 3, 30), 1020, 100001, "0.00");
    const QStringList before = listed();
    ASSERT_EQ(before.size(), 53) << before.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(before.back(), QStringLiteral("R-DEZ 10.12. 200.00"));
    EXPECT_EQ(before.at(51), QStringLiteral("R-MAR 15.03. 200.00"));

    s.bBookingOutClick();
    ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(listed(), before);
}

}  // namespace
