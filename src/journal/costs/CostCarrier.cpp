/*
 * Picks which account of a booking carries costs, preferring the debit side, and gives the sign of
 * its cost total from the account's column class.
 */
#include "journal/costs/CostCarrier.h"

namespace journal {

int CostCarrier::sign() const
{
    const books::ColumnClass spalte = konto->Spalte;
    if (spalte == books::ColumnClass::Expense)
        return soll ? 1 : -1;
    if (spalte == books::ColumnClass::Revenue)
        return soll ? -1 : 1;
    return 1;
}

// When both accounts carry costs the debit one wins; a null account is skipped.
std::optional<CostCarrier> FindCostCarrier(const books::TKonto* soll, const books::TKonto* haben)
{
    if (soll && carriesCosts(*soll))
        return CostCarrier{soll, true};
    if (haben && carriesCosts(*haben))
        return CostCarrier{haben, false};
    return std::nullopt;
}

}  // namespace journal
