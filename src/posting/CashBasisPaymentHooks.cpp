/*
 * Corrects the VAT of a settlement under the cash basis by handing it to PaymentVatCorrections,
 * with the partner account, dates and text taken from the engine's current booking. The chart's
 * VAT codes are set on the corrections before each correction.
 */
#include "posting/CashBasisPaymentHooks.h"

#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"

namespace posting {

CashBasisPaymentHooks::CashBasisPaymentHooks(books::Context& context, ItemSettlements& settlements,
                                             PaymentVatCorrections& corrections)
    : context_(context)
    , settlements_(settlements)
    , corrections_(corrections)
{
}

void CashBasisPaymentHooks::correctPaymentVat(PostingEngine& engine, const PaymentVatCorrection& correction)
{
    const EngineState& e = engine.Engine();
    // AnlageVStBooking or AufwandVStBooking selects AnlageVStBookingCorrect; ErtragUStBooking
    // alone selects ErtragUStBookingCorrect; with none of the three set nothing is booked.
    const bool debtor = correction.AnlageVStBooking || correction.AufwandVStBooking;
    if (!debtor && !correction.ErtragUStBooking)
        return;
    // The partner's own account is the tax row's counter-account.
    const books::TKonto& partner = debtor ? *e.AktKontoObj_Haben : *e.AktKontoObj_Soll;
    const CorrectionContext context{engine.Input().BelegDatum, engine.Input().Text, partner.Konto_Nr, partner.Konto_Name,
                                    engine.BookingDate(), correction.Receipt_Nr};
    // The codes come from the chart currently in the state, read again for every correction.
    corrections_.setCodes(context_.DataModule1().readMwSt(context_.State().Kontenplan_ID));
    if (debtor) {
        corrections_.AnlageVStBookingCorrect(context, correction.Booking_Nr, correction.BasisBetrag,
                                             correction.Konto_Nr, correction.MwSt_Code, correction.SkontoBetrag);
    } else {
        corrections_.ErtragUStBookingCorrect(context, correction.Booking_Nr, correction.BasisBetrag,
                                             correction.Konto_Nr, correction.MwSt_Code, correction.SkontoBetrag);
    }
}

}  // namespace posting
