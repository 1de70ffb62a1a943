// What "OPBeleg Nr" of the batch window can name besides the item a payment settles: the credit
// item a refund pays back, and "0" for none, which the message on an empty reference says.

#include "support/BatchBookkeepingOn.h"

#include "journal/OpenAmountProposal.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

namespace {

using testsupport::m;

class ItemReference : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    // A credit note that names no invoice: a credit item of its own under `beleg`.
    void creditItem(int partner, const QString& beleg, const char* amount)
    {
        const bool debtor = partner < 200000;
        posting::Booking note = debtor ? request(3200, partner, amount, QString()) : request(partner, 4000, amount, QString());
        note.Beleg_Nr = beleg;
        ASSERT_TRUE(post(note).committed()) << prompts().lastMessage().toStdString();
        ASSERT_EQ(item(partner, beleg)->OffenerBasisBetrag, -m(amount));
    }
    // The journal's item reference and item number of the booking with the voucher `beleg`.
    std::pair<QString, int> journalReference(const QString& beleg)
    {
        platform::db::Statement read(connection(), QStringLiteral("select OPBeleg_Nr, OP_Nr from Buchung where Beleg_Nr = :B"));
        read.setString(QStringLiteral("B"), beleg).execute();
        read.next();
        return {read.getString(0), static_cast<int>(read.getInt(1))};
    }
};

struct RefundCase {
    const char* name;
    int partner;
    int soll;
    int haben;
    const char* bank;   // the bank's balance afterwards
};

class Refund : public ItemReference, public testing::WithParamInterface<RefundCase> {};

// The partner holds an invoice and a credit item: the refund's "OPBeleg Nr" lists the credit item
// alone, proposes what it pays back, and "Stapel buchen" settles that item.
TEST_P(Refund, NamesTheCreditItemItPaysBack)
{
    const RefundCase& c = GetParam();
    invoice(c.partner, QStringLiteral("R-1"), "500.00");
    creditItem(c.partner, QStringLiteral("G-1"), "200.00");
    const int creditNr = item(c.partner, QStringLiteral("G-1"))->OP_Nr;
    stapel().Init();
    auto& s = stapel();
    const bool debtor = c.partner < 200000;
    enter(QDate(2025, 3, 14), debtor ? c.partner : 4000, debtor ? 3200 : c.partner, "10.00", QStringLiteral("-"));
    EXPECT_FALSE(s.eOPBeleg_Nr.Enabled) << "an invoice names no item";

    enter(QDate(2025, 3, 14), c.soll, c.haben, "0", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("RZ-1");
    ASSERT_TRUE(s.eOPBeleg_Nr.Enabled);
    EXPECT_TRUE(s.eOPBeleg_Nr.TabStop);
    ASSERT_EQ(s.gOPView().size(), 1u);
    EXPECT_EQ(s.gOPView()[0].Beleg, QStringLiteral("G-1"));
    EXPECT_EQ(s.gOPView()[0].Betrag, m("-200.00"));
    s.gOPDblClick(0);
    EXPECT_EQ(s.eBasisBetrag.Value(), m("200.00"));
    ASSERT_EQ(s.gOPView().size(), 1u);
    EXPECT_EQ(s.gOPView()[0].Betrag, m("-200.00"));
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(pendingRows().back().OPBeleg_Nr, QStringLiteral("G-1"));

    // Named again while pending, nothing is left to pay back; the panel shows the refund plus.
    enter(QDate(2025, 3, 14), c.soll, c.haben, "0", QStringLiteral("-"));
    s.eOPBeleg_Nr.Text = QStringLiteral("G-1");
    s.eOPBeleg_NrExit();
    EXPECT_TRUE(s.eBasisBetrag.Value().isZero());
    ASSERT_EQ(s.gOPView().size(), 2u);
    EXPECT_EQ(s.gOPView()[1].Betrag, m("200.00"));

    const auto run = batch().bBookingOutClick();
    ASSERT_EQ(run.size(), 1u);
    ASSERT_TRUE(run[0].outcome.committed()) << run[0].outcome.message.toStdString();
    EXPECT_FALSE(item(c.partner, QStringLiteral("G-1")).has_value());
    EXPECT_FALSE(item(c.partner, QStringLiteral("RZ-1")).has_value()) << "no item of the refund's own";
    EXPECT_EQ(item(c.partner, QStringLiteral("R-1"))->OffenerBasisBetrag, m("500.00"));
    EXPECT_EQ(saldo(c.partner), m("500.00"));
    EXPECT_EQ(saldo(1020), m(c.bank));
    EXPECT_EQ(journalReference(QStringLiteral("RZ-1")), std::make_pair(QStringLiteral("G-1"), creditNr));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Refund,
                         testing::Values(RefundCase{"ToACustomer", 100001, 100001, 1020, "-200.00"},
                                         RefundCase{"FromASupplier", 200001, 1020, 200001, "200.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PendingCreditRefund : public ItemReference, public testing::WithParamInterface<RefundCase> {};

// A credit note saved in the batch, naming no item, makes a credit item when the batch is posted:
// a refund saved beside it names that item as it names a posted one, and "Stapel buchen" posts the
// credit note before it, though the refund is dated earlier.
TEST_P(PendingCreditRefund, NamesTheCreditItemACreditNoteOfTheBatchMakes)
{
    const RefundCase& c = GetParam();
    const bool debtor = c.partner < 200000;
    invoice(c.partner, QStringLiteral("R-1"), "500.00");
    stapel().Init();
    auto& s = stapel();
    enter(QDate(2025, 3, 14), debtor ? 3200 : c.partner, debtor ? c.partner : 4000, "200.00", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("G-5");
    s.eOPBeleg_Nr.Text = QStringLiteral("0");
    s.eOPBeleg_NrExit();
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();

    enter(QDate(2025, 3, 13), c.soll, c.haben, "0", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("RZ-5");
    ASSERT_TRUE(s.eOPBeleg_Nr.Enabled) << "the pending credit item is one to name";
    ASSERT_EQ(s.gOPView().size(), 1u);
    EXPECT_EQ(s.gOPView()[0].Beleg, QStringLiteral("G-5"));
    EXPECT_EQ(s.gOPView()[0].Betrag, m("-200.00"));
    s.gOPDblClick(0);
    EXPECT_EQ(s.eOPBeleg_Nr.Text(), QStringLiteral("G-5"));
    EXPECT_EQ(s.eBasisBetrag.Value(), m("200.00"));
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();

    const auto run = batch().bBookingOutClick();
    ASSERT_EQ(run.size(), 2u);
    for (const auto& row : run)
        ASSERT_TRUE(row.outcome.committed()) << row.outcome.message.toStdString();
    EXPECT_FALSE(item(c.partner, QStringLiteral("G-5")).has_value());
    EXPECT_FALSE(item(c.partner, QStringLiteral("RZ-5")).has_value()) << "no item of the refund's own";
    EXPECT_EQ(item(c.partner, QStringLiteral("R-1"))->OffenerBasisBetrag, m("500.00"));
    EXPECT_EQ(saldo(c.partner), m("500.00"));
    EXPECT_EQ(saldo(1020), m(c.bank));
    EXPECT_EQ(journalReference(QStringLiteral("RZ-5")).first, QStringLiteral("G-5"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingCreditRefund,
                         testing::Values(RefundCase{"ToACustomer", 100001, 100001, 1020, "-200.00"},
                                         RefundCase{"FromASupplier", 200001, 1020, 200001, "200.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A credit note of a partner with open items: left empty, "OPBeleg Nr" is asked for with how to
// name none; "0" names none, stays, and the note becomes a credit item of its own.
TEST_F(ItemReference, ZeroMakesACreditNoteItsOwnCreditItem)
{
    invoice(100001, QStringLiteral("R-1"), "500.00");
    stapel().Init();
    auto& s = stapel();
    enter(QDate(2025, 3, 14), 3200, 100001, "50.00", QStringLiteral("-"));
    s.eBeleg_Nr = QStringLiteral("G-2");
    prompts().clearMessages();
    s.eOPBeleg_NrExit();
    EXPECT_EQ(prompts().messages(), QStringList{journal::kOPBelegFehltText});
    EXPECT_TRUE(journal::kOPBelegFehltText.startsWith(QStringLiteral("Bitte OPBeleg-Nummer eingeben!")));
    EXPECT_TRUE(journal::kOPBelegFehltText.contains(QStringLiteral("«0»")));
    EXPECT_EQ(s.FocusRequest, journal::TBookingStapel::Focus::OpenItemReference);

    prompts().clearMessages();
    s.eOPBeleg_Nr.Text = QStringLiteral("0");
    s.eOPBeleg_NrExit();
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(s.eOPBeleg_Nr.Text(), QStringLiteral("0"));
    EXPECT_EQ(s.eBasisBetrag.Value(), m("50.00"));
    ASSERT_EQ(s.gOPView().size(), 1u) << "the items stay listed";
    ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(pendingRows().back().OPBeleg_Nr, QStringLiteral("0"));

    batch().bBookingOutClick();
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("500.00"));
    ASSERT_TRUE(item(100001, QStringLiteral("G-2")).has_value());
    EXPECT_EQ(item(100001, QStringLiteral("G-2"))->OffenerBasisBetrag, m("-50.00"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
