// An open item offset against an account with a VAT code: the settlement entry is written gross,
// then the VAT is taken out of it into the tax account, in the payment's transaction.

#include "PostingFixture.h"

#include "platform/db/Statement.h"

#include <map>

namespace postingtest {
namespace {

using posting::PostingResult;
using Terms = testsupport::PostingBookkeeping::Terms;

// Two percent off within ten days, so a discount case pays 98% of the invoice: 108.00 is settled
// with 105.84 and 1077.00 with 1055.46.
const Terms kTwoPercentTenDays{10, 2.0, 30, 0.0};

// One payment of invoice R-1 against an offset account that carries a VAT code, with the
// settlement entry and the balances expected afterwards.
struct CorrectionCase {
    const char* name;
    int partner;
    int counter;              // the offset account
    const char* counterCode;  // its VAT code
    // When set, the partner gets payment terms, and paid is the discounted amount.
    bool discount;
    const char* invoice;
    const char* paid;
    // The journal row of the settlement entry afterwards; "" stays gross (no code, no net).
    const char* netto;
    const char* mwst;
    // Only the accounts listed are checked; each string is an expected balance.
    std::map<int, const char*> balances;
};

class PaymentVatCorrectionTest : public PostingFixture, public testing::WithParamInterface<CorrectionCase> {
public:
    // The settlement entry: the journal row on the offset account.
    struct Entry {
        Money netto;
        Money mwst;
        QString code;
    };
    // Reads net, VAT and code of the journal row with voucher Z-R-1 on the given account, on
    // either side. If no row matches, the result keeps Entry's default values, which the gross
    // cases compare against an empty Money.
    Entry entry(int counter)
    {
        platform::db::Statement row(connection(), QStringLiteral(
            "select Netto, MwSt, MwSt_Code from Buchung where (SollKonto_Nr = :K or HabenKonto_Nr = :K) "
            "and Beleg_Nr = 'Z-R-1'"));
        row.setInt(QStringLiteral("K"), counter).execute();
        Entry found;
        if (row.next())
            found = {row.getMoney(0), row.getMoney(1), row.getString(2)};
        row.close();
        return found;
    }
};

TEST_P(PaymentVatCorrectionTest, TakesTheVatOutOfTheSettlementEntry)
{
    const CorrectionCase& c = GetParam();
    // The code is written straight into the offset account's row before the fixture is reloaded or
    // the terms are set.
    execute(QStringLiteral("update Konto set MwSt_Satz = '%1' where Konto_Nr = %2")
                .arg(QString::fromLatin1(c.counterCode)).arg(c.counter));
    if (c.discount)
        setTerms(c.partner, kTwoPercentTenDays);
    else
        ASSERT_TRUE(reload());
    invoice(c.partner, QStringLiteral("R-1"), c.invoice);
    const auto outcome = post(payment(c.partner, QStringLiteral("R-1"), c.paid, c.counter));
    ASSERT_EQ(outcome.result, PostingResult::PaymentPosted) << outcome.message.toStdString();
    // After the payment no open item R-1 remains, even in the discount cases.
    EXPECT_FALSE(item(c.partner, QStringLiteral("R-1")));

    const Entry written = entry(c.counter);
    // An empty netto marks a case that stays gross, where the entry must carry no VAT. Otherwise
    // net and VAT must add back up to the amount paid, e.g. 100.28 + 7.72 = 108.00.
    if (*c.netto) {
        EXPECT_EQ(written.netto, m(c.netto));
        EXPECT_EQ(written.mwst, m(c.mwst));
        EXPECT_EQ(written.netto + written.mwst, m(c.paid));
    } else {
        EXPECT_EQ(written.mwst, Money());
    }
    for (const auto& [nr, amount] : c.balances)
        EXPECT_EQ(saldo(nr), m(amount)) << "account " << nr;
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentVatCorrectionTest,
    testing::Values(
        // 108.00 / 1.077 = 100.2786: VAT 7.72 to cents, the net the rest.
        CorrectionCase{"debtor_against_expense", 100001, 4000, "E77", false, "108.00", "108.00", "100.28", "7.72",
                       {{4000, "100.28"}, {1170, "7.72"}, {1100, "0.00"}}},
        CorrectionCase{"debtor_against_expense_with_discount", 100001, 4000, "E77", true, "108.00", "105.84", "98.27",
                       "7.57", {{1170, "7.57"}, {1100, "0.00"}}},
        CorrectionCase{"debtor_against_fixed_asset", 100001, 1500, "E77", false, "1077.00", "1077.00", "1000.00",
                       "77.00", {{1500, "1000.00"}, {1170, "77.00"}}},
        CorrectionCase{"debtor_against_fixed_asset_with_discount", 100001, 1500, "E77", true, "1077.00", "1055.46",
                       "980.00", "75.46", {{1170, "75.46"}}},
        CorrectionCase{"creditor_against_revenue", 200001, 3200, "V77", false, "107.70", "107.70", "100.00", "7.70",
                       {{3200, "100.00"}, {2200, "7.70"}, {2000, "0.00"}}},
        CorrectionCase{"creditor_against_revenue_with_discount", 200001, 3200, "V77", true, "107.70", "105.55",
                       "98.00", "7.55", {{2200, "7.55"}, {2000, "0.00"}}},
        CorrectionCase{"code_in_other_case", 100001, 4000, "e77", false, "108.00", "108.00", "100.28", "7.72",
                       {{1170, "7.72"}}},
        CorrectionCase{"unknown_code_stays_gross", 100001, 4000, "ZZ9", false, "108.00", "108.00", "", "",
                       {{4000, "108.00"}, {1170, "0.00"}}},
        CorrectionCase{"code_without_tax_account_stays_gross", 100001, 4000, "X77", false, "108.00", "108.00", "",
                       "", {{4000, "108.00"}, {1170, "0.00"}}}),
    [](const testing::TestParamInfo<CorrectionCase>& info) { return std::string(info.param.name); });

// SaldoPM and FinalContoChanged are reset first, and FinalContoChanged again after the invoice, so
// the flags read afterwards come from the payment alone. Both 1170 and 4000 move by the 7.72 of
// VAT.
TEST_F(PostingFixture, CorrectionMarksTheBalancesChangedAndMovesSaldoPMByClass)
{
    execute(QStringLiteral("update Konto set FinalContoChanged = 0, SaldoPM = 0"));
    ASSERT_TRUE(reload());
    invoice(100001, QStringLiteral("R-1"), "108.00");
    execute(QStringLiteral("update Konto set FinalContoChanged = 0"));
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-1"), "108.00", 4000)).result, PostingResult::PaymentPosted);
    platform::db::Statement konto(connection(), QStringLiteral(
        "select Konto_Nr, SaldoPM, FinalContoChanged from Konto where Konto_Nr in (1170, 4000) order by Konto_Nr"));
    konto.execute();
    ASSERT_TRUE(konto.next());
    EXPECT_EQ(konto.getMoney(1), m("7.72"));     // an asset rises: plus
    EXPECT_EQ(konto.getInt(2), 1);
    ASSERT_TRUE(konto.next());
    EXPECT_EQ(konto.getMoney(1), m("7.72"));     // an expense falls: minus a minus
    EXPECT_EQ(konto.getInt(2), 1);
    konto.close();
    expectBooksBalance();
}

// A correction against a tax account missing from the chart makes the whole payment fail: journal
// rows, balances and the open item R-1 are all left unchanged.
TEST_F(PostingFixture, DatabaseErrorInTheCorrectionRollsThePaymentBack)
{
    invoice(100001, QStringLiteral("R-1"), "108.00");
    // The code names an input-tax account the chart does not hold.
    execute(QStringLiteral("update Mehrwertsteuer_EFirma set Vorsteuer_Konto_Nr = 1179 where Code = 'E77'"));
    const int journal = rows("Buchung");
    // The sum of all balances before the payment, which expectRolledBack compares after it.
    const Money before = balanceTotal();
    const auto outcome = post(payment(100001, QStringLiteral("R-1"), "108.00", 4000));
    expectRolledBack(outcome, journal, before);
    ASSERT_TRUE(item(100001, QStringLiteral("R-1")));
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest
