#pragma once

#include "platform/core/Money.h"

#include <optional>
#include <vector>

namespace partners {

// The discount S and payment Z of one snapshot row in base currency, in cents.
struct SettledRow {
    platform::Money S;
    platform::Money Z;
};

// The rows of one merged payment as they are settled. Without an exchange difference each row
// keeps its discount and payment. With one, each is taken at today's value, S × (1 + p / 100) and
// Z × (1 + p / 100) rounded to cents; a payment paid in full then settles exactly its booked base
// amount plus the difference, the cent that rounding leaves going to the last row's discount (its
// payment when it has none), so that the partner's own account ends at its items.
//
// Lead 1'085.00 CHF, difference −9.73 (p = −0.8968 %), one row S 21.70, Z 1'063.30:
// S 21.51, Z 1'053.76 (sum 1'075.27 = 1'085.00 − 9.73).
std::vector<SettledRow> settleRows(const std::vector<SettledRow>& rows, std::optional<double> kursDiffProzent,
                                   bool paidInFull, platform::Money leadBase, platform::Money difference);

// A discount split into its net part and its VAT share.
struct DiscountShares {
    platform::Money net;
    platform::Money vat;
    platform::Money netForeign;
    platform::Money vatForeign;
};

// With both tax accounts the net is the whole discount and the VAT share is the partner's
// discount rate of the item's VAT, rounded to cents (the share moves between the tax accounts).
// Otherwise the net is S × 100 / (100 + p) rounded to cents and the VAT share takes the rest, so
// that net and VAT add up to S; the foreign amounts likewise for a partner in foreign currency.
//
// 2 % on 1'077.00 incl. 7.7 %: S 21.54 gives net 20.00 and VAT 1.54.
DiscountShares splitDiscount(platform::Money S, platform::Money SF, double mwStProzent, bool bothTaxAccounts,
                             double skontoProzent, platform::Money offenerBasisBetrag, bool foreignPartner);

}  // namespace partners
