#pragma once

namespace posting {

struct BookingInputs;
struct EngineState;
struct PostingState;

// Works out the amounts the posting stages share from the entered amounts and the VAT split:
// the base amounts of the net and VAT part, their foreign amounts in cents, and the booking's
// amount. A net-based code turns the entered net amount into the gross in `eBasisBetrag` (and in
// `eFWBetrag` while it is enabled). The foreign parts of a gross amount add up to the entered
// foreign amount, the remainder of the cent rounding going to the VAT part as in base currency.
void WorkOutAmounts(BookingInputs& inputs, const EngineState& engine, PostingState& posting);

}  // namespace posting
