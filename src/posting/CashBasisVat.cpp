/*
 * Helpers for VAT under the cash basis: whether a booking qualifies, moving an entry's VAT and
 * revenue rows onto interim accounts while recording what moved, and collecting held amounts.
 * Amounts merge by real account, interim account and rate.
 */
#include "posting/CashBasisVat.h"

#include "books/BookkeepingState.h"
#include "books/collection/TKonto.h"

#include <algorithm>

namespace posting {
namespace {

// Adds `amount` to what `amounts` holds for its real account.
void addTo(std::vector<HeldAmount>& amounts, const HeldAmount& amount)
{
    // Same account pair and rate merge, e.g. 10.00 and 5.00 become one entry of 15.00, roundings
    // added alike.
    for (HeldAmount& held : amounts) {
        if (held.Konto_Nr == amount.Konto_Nr && held.IstVKonto_Nr == amount.IstVKonto_Nr
            && held.MwSt_Prozent == amount.MwSt_Prozent) {
            held.BasisBetrag += amount.BasisBetrag;
            held.Rundungen += amount.Rundungen;
            return;
        }
    }
    amounts.push_back(amount);
}

}  // namespace

platform::Money ParkedRate(double prozent)
{
    return platform::Money::fromDouble(prozent);
}

CashBasisAccounts CashBasisAccounts::of(const books::BookkeepingState& state)
{
    return {state.UStIstVKonto_Nr, state.UStIstVKonto, state.ErtragIstVKonto_Nr, state.ErtragIstVKonto};
}

bool CashBasisApplies(bool sollVersteuerung, bool mwStBuchung, const books::TKonto& soll, const books::TKonto& haben,
                      bool split)
{
    // Applies only without Sollversteuerung, with VAT, a debtor debited against a non-partner in
    // ledger column 4, and not on a split line.
    return !sollVersteuerung && mwStBuchung && soll.isDebtor() && !haben.isPartner() && haben.ledgerColumnNr() == 4
           && !split;
}

std::vector<HeldAmount> ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr,
                                            int ertragsKontoNr, platform::Money rate)
{
    std::vector<HeldAmount> moved;
    for (LedgerRow& row : entry.ledger) {
        if (row.personal)
            continue;
        // The VAT account is matched first and only when nonzero; the original number is saved in
        // UStKonto_Nr or ErtragsKonto_Nr before the row is rerouted.
        if (ustKontoNr != 0 && row.Konto_Nr == ustKontoNr) {
            row.UStKonto_Nr = row.Konto_Nr;
            row.Konto_Nr = interim.UStIstVKonto_Nr;
            row.Konto_Name = interim.UStIstVKonto;
        } else if (row.Konto_Nr == ertragsKontoNr) {
            row.ErtragsKonto_Nr = row.Konto_Nr;
            row.Konto_Nr = interim.ErtragIstVKonto_Nr;
            row.Konto_Name = interim.ErtragIstVKonto;
        } else {
            continue;
        }
        addTo(moved, {row.UStKonto_Nr != 0 ? row.UStKonto_Nr : row.ErtragsKonto_Nr, row.Konto_Nr, row.SHBasis, rate});
    }
    return moved;
}

std::vector<HeldAmount> HeldRowsOf(const JournalEntry& entry, books::AccountKind side, int collectiveNr,
                                   platform::Money rate, const std::vector<int>& notThePartners)
{
    std::vector<HeldAmount> held;
    for (const LedgerRow& row : entry.ledger) {
        if (row.personal || row.Konto_Nr == collectiveNr
            || std::find(notThePartners.begin(), notThePartners.end(), row.Konto_Nr) != notThePartners.end())
            continue;
        // Credit minus debit, a missing side counting as zero; e.g. HabenBasis 19.00 alone gives
        // 19.00 for a debtor side, -19.00 otherwise.
        const platform::Money credit = row.HabenBasis.value_or(platform::Money()) - row.SollBasis.value_or(platform::Money());
        const int real = row.UStKonto_Nr != 0 ? row.UStKonto_Nr : row.ErtragsKonto_Nr != 0 ? row.ErtragsKonto_Nr : row.Konto_Nr;
        // Interim is 0 when the row sits on its real account.
        const int interim = real == row.Konto_Nr ? 0 : row.Konto_Nr;
        addTo(held, {real, interim, side == books::AccountKind::Debtor ? credit : -credit, rate});
    }
    return held;
}

std::function<void(JournalEntry&)> ParkingEdit(const CashBasisAccounts& interim, int ustKontoNr, int ertragsKontoNr,
                                               platform::Money rate, std::vector<HeldAmount>& parked)
{
    // Captures `parked` by reference, so the caller's vector must outlive the returned function.
    return [interim, ustKontoNr, ertragsKontoNr, rate, &parked](JournalEntry& entry) {
        for (const HeldAmount& moved : ParkCashBasisRows(entry, interim, ustKontoNr, ertragsKontoNr, rate))
            parked.push_back(moved);
    };
}

}  // namespace posting
