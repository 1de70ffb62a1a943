/*
 * Stages a booking as a pending CBuchung row instead of posting it. It values a foreign amount
 * that came without a rate, refuses a booking with no amount, draws the voucher if one is asked
 * for, then numbers the row from its generator and inserts it.
 */
#include "posting/PendingBookingStaging.h"

#include "posting/PendingBookingRow.h"
#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"

namespace posting {

PostingOutcome PendingBookingStaging::stage(PostingEngine& engine)
{
    books::Context& context = engine.context();
    platform::Money basis = engine.Input().BasisBetrag;
    const platform::Money foreign = engine.Input().FWBetrag;
    // An engine rate of 0 means no rate came with the foreign amount, so it is converted here. A
    // failed conversion leaves the base at 0 rather than refusing the booking.
    if (!foreign.isZero() && engine.Engine().Kurs == 0.0) {
        const auto conversion = engine.Rates().convert(foreign, context.State().AktBasisWaehrung, engine.Input().Waehrung);
        basis = conversion ? conversion->BasisBetrag : platform::Money();
    }
    // Both amounts are compared at cents, so a booking whose only amounts round to 0.00 counts as
    // having none.
    if (basis.roundedToCents().isZero() && foreign.roundedToCents().isZero())
        return PostingOutcome::refused(kBetragFehltText);
    // The voucher must be drawn before the row is built, since PendingBookingRow copies Beleg_Nr
    // from the input.
    engine.Beleg_Nr();   // drawn now, when the booking asked for a number
    books::CBuchungRow row = PendingBookingRow(engine.Input(), basis, engine.BookingDate());
    row.CBuchung_Nr = books::GetNextID(context.UniDBConnection1(), books::Generator::CBuchungNr);
    context.DataModule1().PendingBookings().insert(row);
    return {PostingResult::Staged, {}, {}, 0};
}

}  // namespace posting
