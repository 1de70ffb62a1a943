/*
 * Implements the VAT formulas on Money, with the rate itself as a Money percentage. Each formula
 * scales the amount by a ratio of raw units, with 100 % as kHundredPercent, so rate and hundred
 * share one scale. The two split functions choose the net-based or gross-based formulas, and only
 * the base split rounds to cents.
 */
#include "posting/VatAmounts.h"

namespace posting {
namespace {

using platform::Money;

// Rates are scaled as whole ten-thousandths so that the arithmetic stays in integers.
constexpr std::int64_t kHundredPercent = 100 * Money::kUnitsPerWhole;

double units(Money rate) { return static_cast<double>(rate.units()); }

}  // namespace

Money VatRate(double prozent)
{
    return Money::fromDouble(prozent);
}

Money CalculateMwStBetrag(Money Bruttobetrag, Money MwStProzent)
{
    // At 7.7 % the ratio is 77000 / 1077000, that is p / (p + 100) in ten-thousandths.
    return Bruttobetrag.scaled(units(MwStProzent), static_cast<double>(MwStProzent.units() + kHundredPercent));
}

Money CalculateNettoBetrag(Money Bruttobetrag, Money MwStProzent)
{
    return Bruttobetrag.scaled(static_cast<double>(kHundredPercent), static_cast<double>(MwStProzent.units() + kHundredPercent));
}

Money CalculateMwStausNettoBetrag(Money Nettobetrag, Money MwStProzent)
{
    return Nettobetrag.scaled(units(MwStProzent), static_cast<double>(kHundredPercent));
}

VatSplit SplitBaseAmount(Money amount, Money MwStProzent, bool netBased)
{
    if (netBased)
        return {amount, CalculateMwStausNettoBetrag(amount, MwStProzent)};
    // Net and VAT are each rounded to cents on their own, so their sum can miss the amount by a
    // cent.
    VatSplit split{CalculateNettoBetrag(amount, MwStProzent).roundedToCents(),
                   CalculateMwStBetrag(amount, MwStProzent).roundedToCents()};
    if (split.Netto + split.MwSt != amount)
        split.MwSt = amount - split.Netto;
    return split;
}

VatSplit SplitForeignAmount(Money amount, Money MwStProzent, bool netBased)
{
    if (netBased)
        return {amount, CalculateMwStausNettoBetrag(amount, MwStProzent)};
    // Foreign parts stay at four decimals and are not forced to add up to the amount.
    return {CalculateNettoBetrag(amount, MwStProzent), CalculateMwStBetrag(amount, MwStProzent)};
}

}  // namespace posting
