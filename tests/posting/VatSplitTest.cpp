// The VAT split without a database: the amount formulas with their rounding, and which part
// bookings each combination of accounts and code gives.

#include "posting/VatAmounts.h"
#include "posting/VatDecomposition.h"

#include "books/collection/TKonto.h"

#include <gtest/gtest.h>

namespace {

using platform::Money;
using posting::VatSplit;

// Parses a literal such as "107.70" into Money and dereferences the parse result directly, so
// every amount in the cases below must be well-formed text.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

struct AmountCase {
    const char* name;
    const char* amount;
    double rate;
    bool netBased;
    bool foreign;
    const char* netto;
    const char* mwst;
};

class VatAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(VatAmountTest, SplitsByTheCodesRule)
{
    const AmountCase& c = GetParam();
    // The case gives the rate as a percent, such as 7.7, and it goes through posting::VatRate
    // before either split function sees it.
    const Money rate = posting::VatRate(c.rate);
    // The foreign flag picks the function, and netBased tells it whether the amount is net or
    // gross; the two functions keep a different number of decimals (see the cases below).
    const VatSplit split = c.foreign ? posting::SplitForeignAmount(m(c.amount), rate, c.netBased)
                                     : posting::SplitBaseAmount(m(c.amount), rate, c.netBased);
    // Both sides are compared as exact strings, so a four-decimal result such as 0.7708 has to
    // match the expected text at that precision.
    EXPECT_EQ(split.Netto.toExactString(), m(c.netto).toExactString());
    EXPECT_EQ(split.MwSt.toExactString(), m(c.mwst).toExactString());
}

// For gross amounts in the base currency, net plus VAT gives back the amount, in cents: 100.00 +
// 7.70 = 107.70, 0.20 + 0.01 = 0.21, 0.06 + 0.01 = 0.07, 19.42 + 1.49 = 20.91. Net-based cases
// keep four decimals: 10.01 × 7.7 % = 0.77077, which becomes 0.7708. A foreign gross amount is not
// rounded to cents: 100.00 / 1.08 = 92.5926, leaving 7.4074.
INSTANTIATE_TEST_SUITE_P(
    Cases, VatAmountTest,
    testing::Values(AmountCase{"gross_107_70", "107.70", 7.7, false, false, "100.00", "7.70"},
                    AmountCase{"remainder_to_vat_0_21", "0.21", 7.7, false, false, "0.20", "0.01"},
                    AmountCase{"remainder_to_vat_0_07", "0.07", 7.7, false, false, "0.06", "0.01"},
                    AmountCase{"half_cent_20_91", "20.91", 7.7, false, false, "19.42", "1.49"},
                    AmountCase{"negative_gross", "-107.70", 7.7, false, false, "-100.00", "-7.70"},
                    AmountCase{"net_based_keeps_four_decimals", "10.01", 7.7, true, false, "10.01", "0.7708"},
                    AmountCase{"foreign_without_cents", "100.00", 8.0, false, true, "92.5926", "7.4074"},
                    AmountCase{"foreign_net_based", "100.00", 8.1, true, true, "100.00", "8.10"}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// --- Which part bookings a combination gives -------------------------------------------------

books::TKonto konto(int nr, int spalte, int kategorie = 0, const char* ps = "S")
{
    books::TKonto k;
    k.Konto_Nr = nr;
    k.Konto_Name = QStringLiteral("Konto %1").arg(nr);
    k.Kategorie = kategorie;
    // Only the first letter of ps counts: 'D' gives a debtor, 'K' a creditor, and anything else,
    // including the default "S", a ledger account.
    k.Kind = ps[0] == 'D' ? books::AccountKind::Debtor : ps[0] == 'K' ? books::AccountKind::Creditor : books::AccountKind::Ledger;
    // For a debtor or creditor the spalte argument is ignored and the column class is Personal.
    k.Spalte = k.isPartner() ? books::ColumnClass::Personal : static_cast<books::ColumnClass>(spalte);
    return k;
}

// A zero account number stands for a code without that account; the cases that need such an
// account and get 0 expect a refusal. The percent is fixed at 7.7, so every split of 107.70 here
// gives 100.00 and 7.70.
posting::TMwStDataDA code(int vorsteuer, int umsatzsteuer, int skonto = 0, int nasKonto = 0, double nasProzent = 0)
{
    posting::TMwStDataDA c;
    c.Code = QStringLiteral("T");
    c.Prozent = 7.7;
    c.Vorsteuer_Konto_Nr = vorsteuer;
    c.Vorsteuer_Konto_Name = QStringLiteral("Vorsteuer");
    c.Umsatzsteuer_Konto_Nr = umsatzsteuer;
    c.Umsatzsteuer_Konto_Name = QStringLiteral("Umsatzsteuer");
    c.Skonto = skonto;
    c.NaS_Konto_Nr = nasKonto;
    c.NaS_Konto_Name = QStringLiteral("Nicht abziehbar");
    c.NaS_Prozent = nasProzent;
    return c;
}

// "debit(class)/credit(class)" of a part booking, e.g. "6000(3)/1020(1)".
std::string sides(const posting::TBooking& part)
{
    return QStringLiteral("%1(%2)/%3(%4)")
        .arg(part.Soll_Nr).arg(part.SollSpalte).arg(part.Haben_Nr).arg(part.HabenSpalte).toStdString();
}

struct RuleCase {
    const char* name;
    books::TKonto soll;
    books::TKonto haben;
    posting::TMwStDataDA code;
    bool debitor;
    bool kreditor;
    const char* first;    // nullptr: refused
    const char* second;
};

// Only the bank gets a category, 124; the others keep the default 0.
const books::TKonto kBank = konto(1020, 1, 124);
const books::TKonto kKasse = konto(1000, 1);
const books::TKonto kAufwand = konto(6000, 3);
const books::TKonto kErtrag = konto(3200, 4);
const books::TKonto kDarlehen = konto(2400, 2);
const books::TKonto kDebitor = konto(100001, 1, 0, "D");
const books::TKonto kKreditor = konto(200001, 2, 0, "K");

class DecompositionTest : public testing::TestWithParam<RuleCase> {};

TEST_P(DecompositionTest, ChoosesThePartBookings)
{
    const RuleCase& c = GetParam();
    // After the two partner flags come three more bools, all false here, then the amount and an
    // empty foreign amount. The foreign test further down sets the last two bools.
    const auto result = posting::cbMwStBookingsGenerate(
        {c.soll, c.haben, c.code, c.debitor, c.kreditor, false, false, false, m("107.70"), Money()});
    // A refused combination is checked only for ExitBooking; its part bookings are not looked at.
    if (!c.first) {
        EXPECT_TRUE(result.ExitBooking);
        return;
    }
    // ASSERT stops here, so the part bookings of an unexpected refusal are never compared.
    ASSERT_FALSE(result.ExitBooking);
    EXPECT_EQ(sides(result.FirstBooking), c.first);
    EXPECT_EQ(sides(result.SecondBooking), c.second);
    EXPECT_EQ(result.FirstBooking.Basis_Betrag, m("100.00"));
    EXPECT_EQ(result.SecondBooking.Basis_Betrag, m("7.70"));
}

// Paid expenses put input tax on the debit side against the same credit account. Sales put output
// tax on the credit side against the same debit account. Self-assessed tax books input against
// output tax. With Skonto set, the tax moves to whichever side holds the expense or revenue
// account. If a combination has no rule, or the account it needs is 0, it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecompositionTest,
    testing::Values(
        RuleCase{"expense_paid_input_tax", kAufwand, kBank, code(1170, 0), false, false, "6000(3)/1020(1)", "1170(1)/1020(1)"},
        RuleCase{"expense_on_credit_from_creditor", kAufwand, kKreditor, code(1170, 0), false, true, "6000(3)/200001(2)", "1170(1)/200001(2)"},
        RuleCase{"expense_without_input_tax_account", kAufwand, kBank, code(0, 0), false, false, nullptr, nullptr},
        RuleCase{"debtor_invoice_output_tax", kDebitor, kErtrag, code(0, 2200), true, false, "100001(1)/3200(4)", "100001(1)/2200(2)"},
        RuleCase{"debtor_invoice_without_output_tax_account", kDebitor, kErtrag, code(0, 0), true, false, nullptr, nullptr},
        RuleCase{"cash_sale_output_tax", kKasse, kErtrag, code(0, 2200), false, false, "1000(1)/3200(4)", "1000(1)/2200(2)"},
        RuleCase{"asset_against_liability_output_tax", kBank, kDarlehen, code(0, 2200), false, false, "1020(1)/2400(2)", "1020(1)/2200(2)"},
        RuleCase{"liability_against_asset_no_rule", kDarlehen, kBank, code(0, 2200), false, false, nullptr, nullptr},
        RuleCase{"credit_note_to_debtor_no_rule", kErtrag, kDebitor, code(0, 2200), true, false, nullptr, nullptr},
        RuleCase{"bank_against_asset_keeps_credit_class", kBank, kKasse, code(1170, 0), false, false, "1020(1)/1000(1)", "1170(1)/1000(1)"},
        RuleCase{"bank_against_asset_without_input_tax", kBank, kKasse, code(0, 0), false, false, nullptr, nullptr},
        RuleCase{"self_assessed", kAufwand, kBank, code(1170, 2203), false, false, "6000(3)/1020(1)", "1170(1)/2203(2)"},
        RuleCase{"discount_on_expense_credit", kBank, kAufwand, code(1170, 2200, 1), false, false, "1020(1)/6000(3)", "1020(1)/1170(1)"},
        RuleCase{"discount_on_revenue_debit", kErtrag, kBank, code(1170, 2200, 1), false, false, "3200(4)/1020(1)", "2200(2)/1020(1)"},
        RuleCase{"discount_without_input_tax", kBank, kAufwand, code(0, 2200, 1), false, false, nullptr, nullptr},
        RuleCase{"discount_no_rule", kBank, kKasse, code(1170, 2200, 1), false, false, nullptr, nullptr}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// 20 % of the 7.70 VAT is 1.54, and a third booking moves it from input tax 1170 to account 6510.
TEST(DecompositionTest, NonDeductibleShareMovesToItsAccount)
{
    const auto result = posting::cbMwStBookingsGenerate(
        {kAufwand, kBank, code(1170, 2203, 0, 6510, 20.0), false, false, false, false, false, m("107.70"), Money()});
    ASSERT_FALSE(result.ExitBooking);
    EXPECT_EQ(sides(result.SecondBooking), "1170(1)/2203(2)");
    ASSERT_TRUE(result.ThreeAddBookings);
    EXPECT_EQ(sides(result.ThirdBooking), "6510(3)/1170(1)");
    EXPECT_EQ(result.ThirdBooking.Basis_Betrag, m("1.54"));

    // A non-deductible account does not save a code that has no input tax account: the booking is
    // still refused.
    const auto withoutInputTax = posting::cbMwStBookingsGenerate(
        {kAufwand, kBank, code(0, 0, 0, 6510, 20.0), false, false, false, false, false, m("107.70"), Money()});
    EXPECT_TRUE(withoutInputTax.ExitBooking);
}

TEST(DecompositionTest, ForeignPartsCarryTheForeignSplitAndTheLedgerFlags)
{
    // The foreign 92.59 splits at 7.7 % into 92.59 / 1.077 = 85.9703 and 6.6197, at four decimals
    // and summing back to 92.59.
    const auto result = posting::cbMwStBookingsGenerate(
        {kAufwand, kBank, code(1170, 0), false, false, false, true, true, m("100.00"), m("92.59")});
    ASSERT_FALSE(result.ExitBooking);
    EXPECT_EQ(result.FirstBooking.W_Betrag.toExactString(), QStringLiteral("85.9703"));
    EXPECT_EQ(result.SecondBooking.W_Betrag.toExactString(), QStringLiteral("6.6197"));
    EXPECT_TRUE(result.FirstBooking.Haben_KursKonto);
    EXPECT_TRUE(result.SecondBooking.Haben_KursKonto);
    EXPECT_FALSE(result.SecondBooking.Soll_KursKonto);
}

}  // namespace
