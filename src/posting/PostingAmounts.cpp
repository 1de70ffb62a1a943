#include "posting/PostingAmounts.h"

#include "posting/BookingInputs.h"
#include "posting/EngineState.h"
#include "posting/PostingState.h"

namespace posting {

void WorkOutAmounts(BookingInputs& inputs, const EngineState& engine, PostingState& posting)
{
    const bool exchange = posting.PersonKontoKursBuchung || posting.SachKontoKursBuchung;
    if (!engine.MwStBuchung) {
        posting.InsertBetrag = inputs.eBasisBetrag.Value();
        if (posting.SachKontoKursBuchung)
            posting.InsertFWBetrag = inputs.eFWBetrag.Value().roundedToCents();
        return;
    }
    posting.FirstBasis = posting.FirstBooking.Basis_Betrag;
    posting.SecondBasis = posting.SecondBooking.Basis_Betrag;
    if (exchange) {
        posting.FirstFW = posting.FirstBooking.W_Betrag.roundedToCents();
        posting.SecondFW = posting.SecondBooking.W_Betrag.roundedToCents();
    }
    if (posting.AktMwStDataDA->Netto == 1) {
        inputs.eBasisBetrag.setValue(posting.FirstBasis + posting.SecondBasis);
        if (inputs.eFWBetrag.Enabled)
            inputs.eFWBetrag.setValue(posting.FirstFW + posting.SecondFW);
    } else if (exchange) {
        posting.SecondFW = inputs.eFWBetrag.Value() - posting.FirstFW;
    }
    posting.InsertBetrag = inputs.eBasisBetrag.Value();
    posting.InsertFWBetrag = inputs.eFWBetrag.Value();
}

}  // namespace posting
