#include "posting/PostingAmounts.h"

#include "posting/EngineState.h"
#include "posting/PostingInput.h"
#include "posting/PostingState.h"

namespace posting {
namespace {

using platform::Money;

// Rounds a whole and its first part to cents and gives the second part what the rounding leaves,
// so that the parts always add up to the whole; returns the whole.
Money splitInCents(Money whole, Money& first, Money& second)
{
    const Money wholeCents = whole.roundedToCents();
    first = first.roundedToCents();
    second = wholeCents - first;
    return wholeCents;
}

}  // namespace

void WorkOutAmounts(const PostingInput& input, const EngineState& engine, PostingState& posting)
{
    posting.InsertFWBetrag = input.FWBetrag.roundedToCents();
    if (!engine.MwStBuchung) {
        posting.InsertBetrag = input.BasisBetrag.roundedToCents();
        return;
    }
    // A net-based code's whole is the net plus its VAT; a gross code's is the amount entered.
    const bool netBased = posting.AktMwStDataDA->Netto == 1;
    TBooking& net = posting.FirstBooking;
    TBooking& vat = posting.SecondBooking;
    posting.InsertBetrag = splitInCents(netBased ? net.Basis_Betrag + vat.Basis_Betrag : input.BasisBetrag,
                                        net.Basis_Betrag, vat.Basis_Betrag);
    posting.FirstBasis = net.Basis_Betrag;
    posting.SecondBasis = vat.Basis_Betrag;
    posting.ThirdBooking.Basis_Betrag = posting.ThirdBooking.Basis_Betrag.roundedToCents();
    if (posting.PersonKontoKursBuchung || posting.SachKontoKursBuchung) {
        posting.InsertFWBetrag = splitInCents(netBased ? net.W_Betrag + vat.W_Betrag : input.FWBetrag,
                                              net.W_Betrag, vat.W_Betrag);
        posting.FirstFW = net.W_Betrag;
        posting.SecondFW = vat.W_Betrag;
    }
}

}  // namespace posting
