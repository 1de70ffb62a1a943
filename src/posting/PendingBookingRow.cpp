/*
 * Builds the unnumbered CBuchung row that a staged booking is saved as. It copies the dates, text
 * and both accounts from the posting input, then adds the base amount rounded to cents, a non-zero
 * foreign amount with its currency and rate, and the VAT code's net and VAT parts.
 */
#include "posting/PendingBookingRow.h"

#include "posting/PostingInput.h"
#include "posting/TMwStDataDA.h"
#include "posting/VatAmounts.h"

#include "books/collection/KontoLabel.h"
#include "books/collection/TKonto.h"

namespace posting {

books::CBuchungRow PendingBookingRow(const PostingInput& in, platform::Money basisBetrag, const QDate& buchungsDatum)
{
    books::CBuchungRow row;
    row.BelegDatum = in.BelegDatum;
    row.BuchungsDatum = buchungsDatum;
    row.Text1 = in.Text;
    if (in.Soll) {
        row.SollKonto_Nr = in.Soll->Konto_Nr;
        row.Soll = books::KontoLabel(in.Soll->Konto_Nr, in.Soll->Konto_Name);
    }
    if (in.Haben) {
        row.HabenKonto_Nr = in.Haben->Konto_Nr;
        row.Haben = books::KontoLabel(in.Haben->Konto_Nr, in.Haben->Konto_Name);
    }
    // Only a foreign amount that is not zero at cents fills Betrag, FremdWaehrung and Kurs;
    // otherwise the row leaves those fields as it built them.
    const platform::Money foreign = in.FWBetrag.roundedToCents();
    if (!foreign.isZero()) {
        row.Betrag = foreign;
        row.FremdWaehrung = in.Waehrung;
        row.Kurs = in.Kurs;
    }
    row.BasisBetrag = basisBetrag.roundedToCents();
    if (const TMwStDataDA* code = in.MwSt) {
        row.MwSt_Code = in.MwSt_Code;
        // The split works on the unrounded base amount and each part is rounded on its own, so
        // NettoBetrag plus MwStBetrag may differ from BasisBetrag by a cent. Netto 1 marks a
        // net-based code.
        const VatSplit split = SplitBaseAmount(basisBetrag, VatRate(code->Prozent), code->Netto == 1);
        row.NettoBetrag = split.Netto.roundedToCents();
        row.MwStBetrag = split.MwSt.roundedToCents();
    }
    row.Beleg_Nr = in.Beleg_Nr;
    row.OPBeleg_Nr = in.OPBeleg_Nr.value_or(QStringLiteral("0"));
    return row;
}

}  // namespace posting
