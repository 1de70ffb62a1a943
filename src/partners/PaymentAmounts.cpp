/*
 * Holds the money arithmetic of the open-item payments, with no database access. settleRows
 * rescales a merged payment's rows by the exchange difference and puts the rounding remainder on
 * one row. splitDiscount divides a discount into its net part and its VAT part.
 */
#include "partners/PaymentAmounts.h"

namespace partners {

using platform::Money;

std::vector<SettledRow> settleRows(const std::vector<SettledRow>& rows, std::optional<double> kursDiffProzent,
                                   bool paidInFull, Money leadBase, Money difference)
{
    std::vector<SettledRow> settled;
    settled.reserve(rows.size());
    // Without a percentage the factor is 1 and is not applied. With p = −0.8968 it is 0.991032.
    const double factor = 1.0 + kursDiffProzent.value_or(0.0) / 100.0;
    Money total;
    for (const SettledRow& row : rows) {
        SettledRow now{row.S.roundedToCents(), row.Z.roundedToCents()};
        if (kursDiffProzent) {
            now.S = now.S.times(factor).roundedToCents();
            now.Z = now.Z.times(factor).roundedToCents();
        }
        total += now.S + now.Z;
        settled.push_back(now);
    }
    // Only a payment in full with a difference is balanced. Partial payments keep their rounded
    // rows.
    if (!kursDiffProzent || !paidInFull || settled.empty())
        return settled;
    // left is what the rounded rows still miss from the lead's base amount plus the difference. It
    // may be zero, a cent, or negative.
    const Money left = leadBase.roundedToCents() + difference - total;
    // Searches backwards from the last row for the first one with a positive discount. For rows [S
    // 10, Z 490] and [S 0, Z 500], the first row's S takes left. If no row has a discount, the
    // last row's Z takes it.
    auto takes = settled.rbegin();
    while (takes != settled.rend() && takes->S <= Money())
        ++takes;
    if (takes == settled.rend())
        settled.back().Z += left;
    else
        takes->S += left;
    return settled;
}

DiscountShares splitDiscount(Money S, Money SF, double mwStProzent, bool bothTaxAccounts, double skontoProzent,
                             Money offenerBasisBetrag, bool foreignPartner)
{
    DiscountShares shares;
    // In this branch vatForeign stays zero, and netForeign is set to SF only for a foreign
    // partner.
    if (bothTaxAccounts) {
        shares.net = S;
        shares.vat = offenerBasisBetrag.scaled(mwStProzent, 100.0).scaled(skontoProzent, 100.0).roundedToCents();
        if (foreignPartner)
            shares.netForeign = SF;
        return shares;
    }
    // The net is rounded first and the VAT is taken as the remainder, so the two always add back
    // to S exactly. For example, S 21.54 at 7.7 % gives net 20.00 and VAT 1.54.
    const auto netOf = [mwStProzent](Money gross) { return gross.scaled(100.0, 100.0 + mwStProzent).roundedToCents(); };
    shares.net = netOf(S);
    shares.vat = S - shares.net;
    if (foreignPartner) {
        shares.netForeign = netOf(SF);
        shares.vatForeign = SF - shares.netForeign;
    }
    return shares;
}

}  // namespace partners
