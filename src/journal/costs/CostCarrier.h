#pragma once

#include "books/collection/TKonto.h"

#include <optional>

namespace journal {

// The account of a booking whose costs are distributed: the debit account when it carries
// costs (the cost flag or a distribution key), else the credit account when it does. One
// distribution per booking, on that account; its number becomes the cost type.
struct CostCarrier {
    const books::TKonto* konto = nullptr;
    bool soll = true;

    int keyNr() const { return konto->KostenVerteilungs_Nr; }
    // The sign of the cost booking's total against the net: + for an expense on the debit side
    // or a revenue on the credit side, − for the reverse, + for any other class.
    int sign() const;
};

inline bool carriesCosts(const books::TKonto& konto)
{
    return konto.EKostenStelle == 1 || konto.KostenVerteilungs_Nr != 0;
}

std::optional<CostCarrier> FindCostCarrier(const books::TKonto* soll, const books::TKonto* haben);

}  // namespace journal
