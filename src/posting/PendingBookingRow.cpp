#include "posting/PendingBookingRow.h"

#include "posting/BookingInputs.h"
#include "posting/VatAmounts.h"

namespace posting {

books::CBuchungRow PendingBookingRow(const BookingInputs& in, platform::Money basisBetrag, const QDate& buchungsDatum)
{
    books::CBuchungRow row;
    row.BelegDatum = in.cxDateEdit1;
    row.BuchungsDatum = buchungsDatum;
    row.Text1 = in.cbStammText.Text;
    if (const books::TKonto* soll = in.cbSoll.current())
        row.SollKonto_Nr = soll->Konto_Nr;
    if (const books::TKonto* haben = in.cbHaben.current())
        row.HabenKonto_Nr = haben->Konto_Nr;
    row.Soll = in.cbSoll.Text();
    row.Haben = in.cbHaben.Text();
    const platform::Money foreign = in.eFWBetrag.Value().roundedToCents();
    if (!foreign.isZero()) {
        row.Betrag = foreign;
        row.FremdWaehrung = in.eWaehrung;
    }
    row.BasisBetrag = basisBetrag.roundedToCents();
    if (const TMwStDataDA* code = in.cbMwSt.current()) {
        row.MwSt_Code = in.cbMwSt.Text();
        const VatSplit split = SplitBaseAmount(basisBetrag, VatRate(code->Prozent), code->Netto == 1);
        row.NettoBetrag = split.Netto.roundedToCents();
        row.MwStBetrag = split.MwSt.roundedToCents();
    }
    row.Beleg_Nr = in.eBeleg_Nr;
    row.OPBeleg_Nr = in.eOPBeleg_Nr.Enabled ? in.eOPBeleg_Nr.Text : QStringLiteral("0");
    return row;
}

}  // namespace posting
