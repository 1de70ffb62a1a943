/*
 * Reads the booking window's controls into the engine's posting input, and keeps the engine's
 * chosen accounts in step with account pickers that were refilled; neither function writes back to
 * a control.
 */
#include "posting/BookingInputs.h"

#include "posting/EngineState.h"

namespace posting {

PostingInput EnteredBooking(const BookingInputs& in, ForeignAmount foreign, double kurs)
{
    PostingInput input;
    input.Soll = in.cbSoll.current();
    input.Haben = in.cbHaben.current();
    input.BelegDatum = in.cxDateEdit1;
    input.BuchungsDatum = in.cxDateEdit2;
    input.Text = in.cbStammText.Text;
    input.Beleg_Nr = in.eBeleg_Nr;
    // The open-item field is read only while enabled, so text it still holds after a change to
    // accounts that open no item is not booked.
    if (in.eOPBeleg_Nr.Enabled)
        input.OPBeleg_Nr = in.eOPBeleg_Nr.Text;
    input.BasisBetrag = in.eBasisBetrag.Value();
    input.FWBetrag = in.eFWBetrag.Value();
    input.Waehrung = in.eWaehrung;
    input.foreign = foreign;
    input.Kurs = kurs;
    // The code "0" stands for no VAT.
    if (in.cbMwSt.Text() != QStringLiteral("0")) {
        input.MwSt = in.cbMwSt.current();
        input.MwSt_Code = in.cbMwSt.Text();
    }
    input.Stage = in.cxCheckBox1;
    input.Split = in.Split;
    input.amountsReadable = in.amountsReadable();
    return input;
}

void FollowRefilledAccounts(const BookingInputs& in, EngineState& e)
{
    e.AktKontoObj_Soll = in.cbSoll.current();
    e.AktKontoObj_Haben = in.cbHaben.current();
    // A side stays set only while its picker still has an item, so a side whose account left the
    // refill is no longer chosen.
    e.Soll_Setted = e.Soll_Setted && e.AktKontoObj_Soll;
    e.Haben_Setted = e.Haben_Setted && e.AktKontoObj_Haben;
}

}  // namespace posting
