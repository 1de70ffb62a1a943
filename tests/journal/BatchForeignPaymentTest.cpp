// A euro item paid in the batch window: the base amount the bookkeeper typed over the window's
// conversion is what "Stapel buchen" books to the bank; the item goes off at its own base amount
// and the difference is an exchange gain or loss, as in the debtor window.

#include "support/BatchBookkeepingOn.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::m;

// The bookings of the examples: an invoice of EUR 5,405.00 at 0.95 (CHF 5,134.75) dated
// 10.03.2025, paid on 15.03.2025 from 1020 Bank naming its voucher.
constexpr int kBank = 1020;
constexpr int kGain = 6950;
constexpr int kLoss = 6940;
const QString kVoucher = QStringLiteral("E-1");

template <class Book>
class EuroPayments : public Book {
public:
    template <class... Args>
    explicit EuroPayments(Args&&... args) : Book(std::forward<Args>(args)...)
    {
        this->setExchangeRate(0.95);
    }

    // The payment entered as a bookkeeper does: the accounts, the item named (the window proposes
    // its foreign amount and the base amount at the table's rate), then the foreign amount paid and
    // the base amount typed over the proposal.
    void enterPayment(int partner, const char* paid, std::optional<const char*> typedBase)
    {
        journal::TBookingStapel& s = this->stapel();
        const bool debtor = partner < 200000;
        this->enter(QDate(2025, 3, 15), debtor ? kBank : partner, debtor ? partner : kBank, "0", QStringLiteral("-"));
        s.eBeleg_Nr = QStringLiteral("Z-1");
        s.eOPBeleg_Nr.Text = kVoucher;
        s.eOPBeleg_NrExit();
        ASSERT_EQ(s.eFWBetrag.Value(), m("5405.00"));
        ASSERT_EQ(s.eBasisBetrag.Value(), m("5134.75"));
        if (m(paid) != s.eFWBetrag.Value()) {
            s.eFWBetrag.setText(QString::fromLatin1(paid));
            s.eFWBetragExit();
        }
        if (typedBase)
            s.eBasisBetrag.setText(QString::fromLatin1(*typedBase));
        ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << this->prompts().lastMessage().toStdString();
    }
};

struct EuroPaymentCase {
    const char* name;
    int partner;
    const char* paid;                      // EUR
    std::optional<const char*> typedBase;  // CHF typed over the window's 0.95; none: as proposed
    const char* bank;                      // CHF that left or reached the bank
    const char* gain;
    const char* loss;
    const char* leftForeign;               // the item after the payment, "0" for gone
    const char* leftBase;
};

class BatchForeignPayment : public EuroPayments<testsupport::BareBatchBookkeeping>,
                            public testing::TestWithParam<EuroPaymentCase> {};

TEST_P(BatchForeignPayment, BooksTheTypedBaseAndTheDifferenceOnTheExchangeAccount)
{
    const EuroPaymentCase& c = GetParam();
    invoice(c.partner, kVoucher, "5405.00");
    ASSERT_EQ(item(c.partner, kVoucher)->OffenerBasisBetrag, m("5134.75"));
    stapel().Init();
    enterPayment(c.partner, c.paid, c.typedBase);
    const books::CBuchungRow pending = pendingRows().at(0);
    EXPECT_EQ(pending.BasisBetrag, c.typedBase ? m(*c.typedBase) : m("5134.75")) << "the row shows what was typed";

    const auto run = batch().bBookingOutClick();
    ASSERT_EQ(run.size(), 1u);
    ASSERT_TRUE(run[0].outcome.committed()) << run[0].outcome.message.toStdString();

    const bool debtor = c.partner < 200000;
    EXPECT_EQ(saldo(kBank), debtor ? m(c.bank) : -m(c.bank));
    EXPECT_EQ(saldo(kGain), m(c.gain));
    EXPECT_EQ(saldo(kLoss), m(c.loss));
    const auto left = item(c.partner, kVoucher);
    if (m(c.leftForeign).isZero()) {
        EXPECT_FALSE(left.has_value());
    } else {
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->OffenerBetrag, m(c.leftForeign));
        EXPECT_EQ(left->OffenerBasisBetrag, m(c.leftBase));
    }
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

// 5,405.00 at 0.93 is 5,026.65 and at 0.97 5,242.85: 108.10 off the item's 5,134.75 either way.
// Part of it, 2,000.00 at 0.93, is 1,860.00: the item is valued at that rate (loss 108.10) and
// its rest of 3,405.00 stands at 3,166.65.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchForeignPayment,
    testing::Values(
        EuroPaymentCase{"DebtorPaysLess", 100002, "5405.00", "5026.65", "5026.65", "0", "108.10", "0", "0"},
        EuroPaymentCase{"DebtorPaysMore", 100002, "5405.00", "5242.85", "5242.85", "108.10", "0", "0", "0"},
        EuroPaymentCase{"CreditorPaidLess", 200003, "5405.00", "5026.65", "5026.65", "108.10", "0", "0", "0"},
        EuroPaymentCase{"CreditorPaidMore", 200003, "5405.00", "5242.85", "5242.85", "0", "108.10", "0", "0"},
        EuroPaymentCase{"DebtorPaysPartLess", 100002, "2000.00", "1860.00", "1860.00", "0", "108.10", "3405.00", "3166.65"},
        EuroPaymentCase{"AsProposed", 100002, "5405.00", std::nullopt, "5134.75", "0", "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

class BatchForeignPaymentRows : public EuroPayments<testsupport::BareBatchBookkeeping>, public testing::Test {};

// Not typed, the base amount follows the table's rate on the day of "Stapel buchen"; typed, it
// stands whatever the rate does meanwhile, also after the row was changed in its text only.
TEST_F(BatchForeignPaymentRows, ATypedBaseStandsAndAProposedOneFollowsTheRate)
{
    invoice(100002, kVoucher, "5405.00");
    invoice(200003, kVoucher, "5405.00");
    stapel().Init();
    enterPayment(100002, "5405.00", std::nullopt);
    enterPayment(200003, "5405.00", "5242.85");
    stapel().setFocusedRow(1);
    ASSERT_EQ(stapel().focusedRow()->BasisBetrag, m("5242.85"));
    stapel().cxButton2Click();
    stapel().cbStammText.Text = QStringLiteral("Zahlung Lieferant");
    ASSERT_EQ(stapel().OKBtnClick(), journal::SaveResult::Updated) << prompts().lastMessage().toStdString();
    setExchangeRate(0.93);

    const auto run = batch().bBookingOutClick();
    ASSERT_EQ(run.size(), 2u);
    // Debtor: 5,026.65 came in at 0.93, a loss of 108.10; creditor: 5,242.85 went out, a loss of 108.10.
    EXPECT_EQ(saldo(kBank), m("5026.65") - m("5242.85"));
    EXPECT_EQ(saldo(kLoss), m("216.20"));
    EXPECT_TRUE(saldo(kGain).isZero());
    EXPECT_FALSE(item(100002, kVoucher).has_value());
    EXPECT_FALSE(item(200003, kVoucher).has_value());
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

// On the cash basis the item's VAT and revenue, parked at the invoice's rate, are released once
// and whole; the exchange loss is no revenue. 5,134.75 with V77: 4,767.64 + 367.11.
class BatchForeignPaymentCashBasis : public EuroPayments<testsupport::BareBatchBookkeeping>, public testing::Test {
protected:
    BatchForeignPaymentCashBasis() : EuroPayments(cashBasisSettings()) {}
};

TEST_F(BatchForeignPaymentCashBasis, ReleasesWhatTheItemParkedOnce)
{
    invoice(100002, kVoucher, "5405.00", QStringLiteral("V77"));
    ASSERT_EQ(saldo(2201), m("367.11"));
    ASSERT_EQ(saldo(3290), m("4767.64"));
    stapel().Init();
    enterPayment(100002, "5405.00", "5026.65");
    const auto run = batch().bBookingOutClick();
    ASSERT_EQ(run.size(), 1u);
    ASSERT_TRUE(run[0].outcome.committed()) << run[0].outcome.message.toStdString();

    EXPECT_EQ(saldo(kBank), m("5026.65"));
    EXPECT_EQ(saldo(kLoss), m("108.10"));
    EXPECT_EQ(saldo(2200), m("367.11"));
    EXPECT_EQ(saldo(3200), m("4767.64"));
    EXPECT_TRUE(saldo(2201).isZero());
    EXPECT_TRUE(saldo(3290).isZero());
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
