// "Buchen" for partners and banks kept in euros: the exchange difference of the lead at today's
// rate, the discount, its VAT and the payment valued at it, and the foreign amounts of bank and
// partner.

#include "MergedPaymentFixture.h"

#include "books/Messages.h"
#include "posting/TBuchungsErfassung.h"

#include <gtest/gtest.h>

namespace {

using platform::Money;
using testsupport::m;

class MergedPaymentForeignTest : public partnertests::MergedPaymentBook, public testing::Test {
protected:
    // An invoice of 1'000.00 EUR booked at 1.08 (1'080.00 CHF), merged through a bank.
    // With `splitVat` it carries the slots of an item merged from a split, that VAT of its discount on 2200.
    int mergedInvoice(int partner, const QString& beleg, int bank, std::optional<Money> partial = std::nullopt,
                      const char* splitVat = nullptr)
    {
        setExchangeRate(1.08);
        const int opNr = invoice(partner, beleg, "1000.00", QString());
        if (splitVat)
            makeMerged(partner, beleg, {{2200, QStringLiteral("Geschuldete MWST"), splitVat}});
        merge(partner, opNr, bank, partial);
        return opNr;
    }
};

TEST_F(MergedPaymentForeignTest, TheDifferenceIsBookedAndTheDiscountAndPaymentFollowTodaysRate)
{
    struct Case {
        const char* name;
        int partner;
        int bank;
        double rate;                  // today's rate EUR -> CHF
        QStringList bookings;
        QStringList foreign;
        Money bankForeign;            // what the bank's foreign balance moves
        const char* splitVat = nullptr; // an item merged from a split: the VAT of its discount on 2200
    };
    const Case cases[] = {
        {"debtor gain", 100002, 1020, 1.10,
         {"100002 6950 20.00 Kursgewinn", "3800 100002 22.00 Debitor: 100002", "1020 100002 1078.00 Debitor: 100002"},
         {"- 0 - -", "- 0 EUR 20.00", "Kursbuchung 1 EUR 980.00"}, Money()},
        {"debtor loss", 100002, 1020, 1.05,
         {"6940 100002 30.00 Kursverlust", "3800 100002 21.00 Debitor: 100002", "1020 100002 1029.00 Debitor: 100002"},
         {"- 0 - -", "- 0 EUR 20.00", "Kursbuchung 1 EUR 980.00"}, Money()},
        {"one cent is no difference", 100002, 1020, 1.08001,
         {"3800 100002 21.60 Debitor: 100002", "1020 100002 1058.40 Debitor: 100002"},
         {"- 0 EUR 20.00", "Kursbuchung 1 EUR 980.00"}, Money()},
        {"debtor through the euro bank", 100002, 1025, 1.08,
         {"3800 100002 21.60 Debitor: 100002", "1025 100002 1058.40 Debitor: 100002"},
         {"- 0 EUR 20.00", "Kursbuchung 1 EUR 980.00"}, m("980.00")},
        // Slots of a merge claiming discount VAT of 1.54 on 2200 are not read: the item holds its
        // invoice without VAT, and its discount books none.
        {"debtor gain on an item with the slots of a merge", 100002, 1020, 1.10,
         {"100002 6950 20.00 Kursgewinn", "3800 100002 22.00 Debitor: 100002", "1020 100002 1078.00 Debitor: 100002"},
         {"- 0 - -", "- 0 EUR 20.00", "Kursbuchung 1 EUR 980.00"}, Money(), "1.54"},
        {"creditor gain", 200003, 1020, 1.05,
         {"200003 6950 30.00 Kursgewinn", "200003 4900 21.00 Kreditor: 200003", "200003 1020 1029.00 Kreditor: 200003"},
         {"- 0 - -", "- 0 EUR 20.00", "Kursbuchung 2 EUR 980.00"}, Money()},
        {"creditor loss through the euro bank", 200003, 1025, 1.10,
         {"6940 200003 20.00 Kursverlust", "200003 4900 22.00 Kreditor: 200003", "200003 1025 1078.00 Kreditor: 200003"},
         {"- 0 - -", "- 0 EUR 20.00", "Kursbuchung 2 EUR 980.00"}, m("-980.00")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString beleg = QStringLiteral("R-%1").arg(++n);
        const QString zahlung = QStringLiteral("Z-%1").arg(n);
        const Money bankForeign = fwSaldo(c.bank);
        const int opNr = mergedInvoice(c.partner, beleg, c.bank, std::nullopt, c.splitVat);
        setExchangeRate(c.rate);
        if (!isDebtor(c.partner))
            prompts().expectQuestion(true);
        ASSERT_TRUE(buchen(c.partner, {opNr}, zahlung));
        EXPECT_EQ(journal(zahlung), c.bookings);
        EXPECT_EQ(foreignParts(zahlung), c.foreign);
        EXPECT_EQ(saldo(c.partner), Money());
        EXPECT_EQ(fwSaldo(c.partner), Money());
        EXPECT_EQ(fwSaldo(c.bank) - bankForeign, c.bankForeign);
        EXPECT_FALSE(openItem(c.partner, opNr));
        EXPECT_EQ(bookViolations(), QStringList());
    }
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
}

TEST_F(MergedPaymentForeignTest, APartThenTheRestAtOneRateLeaveTheAccountsAtZero)
{
    const int opNr = mergedInvoice(100002, QStringLiteral("R-1"), 1020, m("400.00"));
    setExchangeRate(1.10);
    ASSERT_TRUE(buchen(100002, {opNr}));
    EXPECT_EQ(journal(), (QStringList{"100002 6950 20.00 Kursgewinn", "1020 100002 440.00 Debitor: 100002"}));
    const std::optional<books::OpenItemRow> rest = item(100002, QStringLiteral("R-1"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->OffenerBetrag, m("600.00"));
    EXPECT_EQ(rest->OffenerBasisBetrag, m("660.00"));        // valued at today's rate, not booked twice
    EXPECT_EQ(bookViolations(), QStringList());

    ASSERT_EQ(post(payment(100002, QStringLiteral("R-1"), "600.00")).result, posting::PostingResult::PaymentPosted);
    EXPECT_FALSE(item(100002, QStringLiteral("R-1")));
    EXPECT_EQ(saldo(100002), Money());
    EXPECT_EQ(fwSaldo(100002), Money());
    EXPECT_EQ(saldo(6950), m("20.00"));                      // the engine found no second difference
    EXPECT_EQ(bookViolations(), QStringList());
}

TEST_F(MergedPaymentForeignTest, WithoutARateAPartnerInEurosPaysThroughTheFrancBankUnvalued)
{
    const int opNr = mergedInvoice(100002, QStringLiteral("R-1"), 1020);
    execute(QStringLiteral("delete from Wechselkurs"));
    ASSERT_TRUE(buchen(100002, {opNr}));
    EXPECT_TRUE(prompts().messages().contains(books::messages::kRateMissing));
    EXPECT_EQ(journal(), (QStringList{"3800 100002 21.60 Debitor: 100002", "1020 100002 1058.40 Debitor: 100002"}));
    EXPECT_EQ(saldo(100002), Money());
    EXPECT_EQ(bookViolations(), QStringList());
}

}  // namespace
