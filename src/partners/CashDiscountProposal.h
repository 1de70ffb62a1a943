#pragma once

#include "books/datamodule/OpenItemRow.h"
#include "platform/core/Money.h"

#include <QDate>

#include <optional>

namespace partners {

// What the selection proposes to pay for one open item, in cents: the discount S is the
// partner's rate of the open amount O, rounded once (half to even), and the payment Z = O − S;
// the base currency likewise from the open base amount. A partner in the base currency pays
// its base amounts as its document amounts.
//
// Example: 2 % on 100.05 CHF within the discount period: S = 2.00, Z = 98.05.
struct PaymentProposal {
    platform::Money SkontoBetrag;
    platform::Money ZahlBetrag;
    platform::Money SkontoBasisBetrag;
    platform::Money ZahlBasisBetrag;
};

struct ProposalItem {
    platform::Money OffenerBetrag;
    platform::Money OffenerBasisBetrag;
    std::optional<QDate> SkontoDatum;            // none: no discount
    std::optional<QDate> BelegDatum;             // a discount date before it offers none
};

// The discount applies to a payment dated `paid` on or before the item's `SkontoDatum`, to a
// positive open amount, and never to a partial payment; a payment without a date gets none.
PaymentProposal proposePayment(const ProposalItem& item, double skontoProzent, const QDate& paid,
                               bool partialPayment, bool foreignPartner);

// The discount date the open-item windows show: none where no discount applies whatever day the
// item is paid: for a partner without a discount rate, a credit (an item at or below zero), a
// remainder after a part payment, and an item stored without discount. A date that has passed
// still shows, as the last day the discount could have been taken.
//
// Example: invoice of 10.03. with 10 discount days at 2 %: 20.03.; its remainder after a part
// payment, or the same invoice of a partner at 0 %: none.
std::optional<QDate> shownSkontoDatum(const books::OpenItemRow& item, double skontoProzent);

// A partial payment of `amount` on an item whose proposal is `full`: what is paid now and what
// stays open (`OPRestZahlBetrag`, `OPRestBasisZahlBetrag`). None when the amount is not smaller
// than the payment ("Teilzahlungsbetrag muss kleiner sein als OP-ZahlBetrag").
struct PartialPayment {
    platform::Money ZahlBetrag;
    platform::Money ZahlBasisBetrag;
    platform::Money RestBetrag;
    platform::Money RestBasisBetrag;
};
std::optional<PartialPayment> partialPayment(platform::Money amount, const PaymentProposal& full,
                                             const ProposalItem& item, bool foreignPartner);

}  // namespace partners
