/*
 * Sums the reconciliation account's movement over the pending rows between the start row and the
 * selected row, signed by the account's nature and the direction.
 */
#include "journal/reconciliation/RunningBalance.h"

namespace journal {

platform::Money ReconciliationMovement(const std::vector<books::CBuchungRow>& rows, int kontoNr, AccountNature nature,
                                       int startNr, int selectedNr)
{
    const bool forward = startNr <= selectedNr;
    const int from = forward ? startNr : selectedNr;
    // Going back flips the sign. With start 10 and selected 8, a debit account gets -1, so rows 8
    // (debit 30.00) and 9 (credit 20.00) give -10.00.
    const int debitSign = (nature == AccountNature::Debit ? 1 : -1) * (forward ? 1 : -1);
    platform::Money movement;
    for (const books::CBuchungRow& row : rows) {
        // Going back leaves out the start row itself.
        const bool inRange = row.CBuchung_Nr >= from && (forward ? row.CBuchung_Nr <= selectedNr : row.CBuchung_Nr < startNr);
        if (!inRange)
            continue;
        if (row.SollKonto_Nr == kontoNr)
            movement += row.BasisBetrag * debitSign;
        else if (row.HabenKonto_Nr == kontoNr)
            movement -= row.BasisBetrag * debitSign;
    }
    return movement;
}

}  // namespace journal
