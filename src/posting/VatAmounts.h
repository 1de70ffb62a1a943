#pragma once

#include "platform/core/Money.h"

namespace posting {

// The amount formulas of the VAT split. The rate is a percentage held as Money (four decimals);
// every result is exact and then rounded half to even to four decimals.
//
//     CalculateMwStBetrag(107.70, 7.7)   == 7.7000
//     CalculateNettoBetrag(107.70, 7.7)  == 100.0000
//     CalculateMwStausNettoBetrag(10.01, 7.7) == 0.7708

// The code's rate in percent, as the formulas take it.
platform::Money VatRate(double prozent);

// VAT contained in a gross amount: g × p / (p + 100).
platform::Money CalculateMwStBetrag(platform::Money Bruttobetrag, platform::Money MwStProzent);
// Net part of a gross amount: g × 100 / (p + 100).
platform::Money CalculateNettoBetrag(platform::Money Bruttobetrag, platform::Money MwStProzent);
// VAT on a net amount: n × p / 100.
platform::Money CalculateMwStausNettoBetrag(platform::Money Nettobetrag, platform::Money MwStProzent);

struct VatSplit {
    platform::Money Netto;
    platform::Money MwSt;
    bool operator==(const VatSplit&) const = default;
};

// A base-currency amount split by a code. A gross amount gives net and VAT in cents with any
// remainder on the VAT part, so that net + VAT == gross (0.21 at 7.7 % -> 0.20 + 0.01); a net
// amount (`netBased`) keeps it as the net and adds the VAT at four decimals.
VatSplit SplitBaseAmount(platform::Money amount, platform::Money MwStProzent, bool netBased);
// A foreign-currency amount split by the same formulas, at four decimals, without the cent rule.
VatSplit SplitForeignAmount(platform::Money amount, platform::Money MwStProzent, bool netBased);

}  // namespace posting
