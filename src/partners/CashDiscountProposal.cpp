/*
 * Cash-discount arithmetic on money values, with no database access. proposePayment splits an open
 * item into discount and payment. shownSkontoDatum decides which discount date the open-item
 * windows show. partialPayment divides a proposal's payment into what is paid now and what
 * remains.
 */
#include "partners/CashDiscountProposal.h"

#include "books/partners/DiscountDate.h"
#include "books/partners/OpenItemState.h"

namespace partners {

using platform::Money;

PaymentProposal proposePayment(const ProposalItem& item, double skontoProzent, const QDate& paid,
                               bool partialPayment, bool foreignPartner)
{
    const Money open = item.OffenerBetrag;
    const Money openBase = item.OffenerBasisBetrag;
    const bool discount = !partialPayment && open > Money() && books::inDiscountTime(item.SkontoDatum, item.BelegDatum, paid);
    if (!discount)
        return {Money(), open, Money(), openBase};
    const Money skonto = open.scaled(skontoProzent, 100).roundedToCents();
    // Example, foreign partner at 2 % on a base of 95.00: base discount 1.90 and base payment
    // 93.10. For other partners the base amounts equal the document amounts.
    const Money skontoBasis = foreignPartner ? openBase.scaled(skontoProzent, 100).roundedToCents() : skonto;
    return {skonto, open - skonto, skontoBasis, (foreignPartner ? openBase : open) - skontoBasis};
}

std::optional<QDate> shownSkontoDatum(const books::OpenItemRow& item, double skontoProzent)
{
    const bool remainder = books::stateOfLetter(item.Status_Sign.value_or(QString())) == books::OpenItemState::R;
    if (skontoProzent <= 0.0 || item.OffenerBetrag <= Money() || remainder
        || books::offersNoDiscount(item.SkontoDatum, item.BelegDatum))
        return std::nullopt;
    return item.SkontoDatum;
}

std::optional<PartialPayment> partialPayment(Money amount, const PaymentProposal& full, const ProposalItem& item,
                                             bool foreignPartner)
{
    // A zero or negative payment gives none, so no proportion of such a payment is ever taken.
    if (amount >= full.ZahlBetrag || full.ZahlBetrag <= Money())
        return std::nullopt;
    const Money openBase = item.OffenerBasisBetrag;
    // Example, foreign partner: base 90.00, payment 100.00, amount 40.00 gives paid base 36.00,
    // remaining 60.00 and remaining base 54.00.
    const Money paidBase = foreignPartner
        ? openBase.inProportion(amount, full.ZahlBetrag).roundedToCents()
        : amount;
    return PartialPayment{amount, paidBase, full.ZahlBetrag - amount, openBase - paidBase};
}

}  // namespace partners
