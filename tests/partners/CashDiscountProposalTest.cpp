// The payment the selection proposes for an open item, in cents.

#include "partners/CashDiscountProposal.h"

#include <gtest/gtest.h>

namespace {

using partners::PaymentProposal;
using partners::ProposalItem;
using platform::Money;

// Money is built from whole cents, so every expected amount below is exact.
Money chf(std::int64_t cents) { return Money::fromCents(cents); }

TEST(CashDiscountProposal, DiscountWithinItsDateOnPositiveItemsOnly)
{
    // This is the payment date of every case. A discount date equal to it still counts as in time.
    const QDate today(2024, 3, 20);
    struct Case {
        const char* name;
        ProposalItem item;
        bool partial;
        bool foreign;
        PaymentProposal expected;   // Skonto, Zahl, SkontoBasis, ZahlBasis
    };
    // At 2%, 100.05 gives a discount of 2.001, held as 2.00, and a payment of 98.05. 10.25 gives
    // 0.205, which goes to the even cent 0.20 and leaves 10.05.
    const Case cases[] = {
        {"in time, rounded once", {chf(10005), chf(10005), today}, false, false, {chf(200), chf(9805), chf(200), chf(9805)}},
        {"half a cent rounds to even", {chf(1025), chf(1025), today}, false, false, {chf(20), chf(1005), chf(20), chf(1005)}},
        {"late", {chf(10000), chf(10000), today.addDays(-1)}, false, false, {Money(), chf(10000), Money(), chf(10000)}},
        {"no discount date", {chf(10000), chf(10000), std::nullopt}, false, false, {Money(), chf(10000), Money(), chf(10000)}},
        {"credit note", {chf(-5000), chf(-5000), today}, false, false, {Money(), chf(-5000), Money(), chf(-5000)}},
        {"partial payment blocks it", {chf(10000), chf(10000), today}, true, false, {Money(), chf(10000), Money(), chf(10000)}},
        // A remainder of the invoice of 25.03. keeps 24.03.: no discount, also on a day before it.
        {"no further discount", {chf(10000), chf(10000), today.addDays(4), today.addDays(5)}, false, false,
         {Money(), chf(10000), Money(), chf(10000)}},
        {"EUR partner, base apart", {chf(10000), chf(9412), today}, false, true, {chf(200), chf(9800), chf(188), chf(9224)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate 2.0 is a percentage. With foreign set, the base amount gets its own discount at
        // the same rate: 94.12 × 2% = 1.8824, held as 1.88, paid 92.24, next to 2.00 and 98.00 in
        // the item's own amount.
        const PaymentProposal p = partners::proposePayment(c.item, 2.0, today, c.partial, c.foreign);
        // The four amounts are compared one by one, so a failure names the field that differs.
        EXPECT_EQ(p.SkontoBetrag, c.expected.SkontoBetrag);
        EXPECT_EQ(p.ZahlBetrag, c.expected.ZahlBetrag);
        EXPECT_EQ(p.SkontoBasisBetrag, c.expected.SkontoBasisBetrag);
        EXPECT_EQ(p.ZahlBasisBetrag, c.expected.ZahlBasisBetrag);
    }
    // A payment whose date is not typed (yet) is in time for no discount.
    const PaymentProposal undated = partners::proposePayment({chf(10005), chf(10005), today}, 2.0, QDate(), false, false);
    // Even with a discount date of today, the undated payment pays the full 100.05.
    EXPECT_EQ(undated.SkontoBetrag, Money());
    EXPECT_EQ(undated.ZahlBetrag, chf(10005));
}

// The window shows a discount date only where a discount can apply by it.
TEST(CashDiscountProposal, TheDateShownIsNoneWhereNoDiscountApplies)
{
    // The last discount day lies ten days after the document date. A stored date before the
    // document date is the one form that carries no discount.
    const QDate invoiced(2025, 3, 10);
    const QDate lastDay(2025, 3, 20);
    struct Case {
        const char* name;
        const char* letter;
        Money open;
        std::optional<QDate> skontoDatum;
        double rate;
        std::optional<QDate> shown;
    };
    // The function takes no payment date, so a passed last day plays no part. The rate, the sign
    // of the open amount, the status letter and the stored date decide; a remainder R hides even a
    // date after the document date, while a dunned G still shows it.
    const Case cases[] = {
        {"in time or not, the last day shows", "A", chf(10000), lastDay, 2.0, lastDay},
        {"dunned, the last day shows", "G", chf(10000), lastDay, 2.0, lastDay},
        {"terms without a discount rate", "A", chf(10000), lastDay, 0.0, std::nullopt},
        {"stored without discount: the day before the invoice", "A", chf(10000), invoiced.addDays(-1), 2.0, std::nullopt},
        {"remainder after a part payment", "R", chf(6000), QDate(2025, 3, 14), 2.0, std::nullopt},
        {"credit note", "A", chf(-5000), lastDay, 2.0, std::nullopt},
        {"credit left by an offset", "U", chf(-2000), lastDay, 2.0, std::nullopt},
        {"no date", "A", chf(10000), std::nullopt, 2.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        books::OpenItemRow item;
        item.Status_Sign = QString::fromLatin1(c.letter);
        // Both open amounts are set alike, so the base amount cannot be what decides a case.
        item.OffenerBetrag = item.OffenerBasisBetrag = c.open;
        item.BelegDatum = invoiced;
        item.SkontoDatum = c.skontoDatum;
        // The rate comes from the terms and not from the item, so 0.0 hides a date the item does
        // have.
        EXPECT_EQ(partners::shownSkontoDatum(item, c.rate), c.shown);
    }
}

TEST(CashDiscountProposal, PartialPaymentBelowThePaymentOnly)
{
    // The item has no discount date, so the full payment equals the open amount.
    const ProposalItem chfItem{chf(10000), chf(10000), std::nullopt};
    const PaymentProposal full{Money(), chf(10000), Money(), chf(10000)};
    // A part payment of 40.00 against a full payment of 100.00 leaves 60.00 open in both amounts.
    const auto part = partners::partialPayment(chf(4000), full, chfItem, false);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->ZahlBetrag, chf(4000));
    EXPECT_EQ(part->ZahlBasisBetrag, chf(4000));
    EXPECT_EQ(part->RestBetrag, chf(6000));
    EXPECT_EQ(part->RestBasisBetrag, chf(6000));
    // Paying the full amount or more is no part payment, and the function gives nothing.
    EXPECT_FALSE(partners::partialPayment(chf(10000), full, chfItem, false));
    EXPECT_FALSE(partners::partialPayment(chf(12000), full, chfItem, false));

    // EUR 100.00 booked at CHF 94.12: paying EUR 40.00 settles CHF 37.65 of it.
    const ProposalItem eurItem{chf(10000), chf(9412), std::nullopt};
    // The base settled is 94.12 × 40.00 / 100.00 = 37.648, held as 37.65. The base rest is 94.12 −
    // 37.65 = 56.47, so the two base parts still add up to the booked 94.12.
    const auto eur = partners::partialPayment(chf(4000), {Money(), chf(10000), Money(), chf(9412)}, eurItem, true);
    ASSERT_TRUE(eur);
    EXPECT_EQ(eur->ZahlBasisBetrag, chf(3765));
    EXPECT_EQ(eur->RestBasisBetrag, chf(5647));
}

}  // namespace
