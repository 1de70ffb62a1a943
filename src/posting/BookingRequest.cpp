/*
 * Drives the entry engine the way a user fills its window: each control is set in turn so its
 * reaction (proposals, enabling the foreign amount, the VAT code) has run before the next is set,
 * and then OKBtnClick posts. An unknown VAT code or a foreign amount the accounts cannot take
 * returns a refusal without posting.
 */
#include "posting/BookingRequest.h"

#include "posting/TBuchungsErfassung.h"

namespace posting {

PostingOutcome PostBooking(TBuchungsErfassung& engine, const BookingRequest& request)
{
    engine.cxDateEdit1 = request.BelegDatum;
    engine.cxDateEdit2 = request.BuchungsDatum;
    engine.cbStammText.Text = request.Text;
    // Clearing to no item first makes the selection below a change from nothing, even when the
    // label equals the current choice.
    engine.cbSoll.setItemIndex(-1);
    engine.cbSoll.selectText(request.Soll);
    engine.cbHaben.setItemIndex(-1);
    engine.cbHaben.selectText(request.Haben);
    if (request.Beleg_Nr)
        engine.eBeleg_Nr = *request.Beleg_Nr;
    engine.eOPBeleg_Nr.Text = request.OPBeleg_Nr;
    const bool foreignGiven = request.FWBetrag && !request.FWBetrag->isZero();
    // Enabled reflects the accounts chosen above, so this check has to follow both account
    // selections.
    if (foreignGiven && !engine.eFWBetrag.Enabled)
        return engine.refuse(kFremdbetragNichtBuchbarText);
    if (engine.eFWBetrag.Enabled && request.FWBetrag && request.KeepBothAmounts) {
        engine.takeAmountsAsGiven(*request.FWBetrag, request.BasisBetrag);
    } else if (engine.eFWBetrag.Enabled && request.FWBetrag) {
        engine.eFWBetrag.setValue(*request.FWBetrag);
        engine.eFWBetragExit();
    } else {
        if (engine.eFWBetrag.Enabled)
            engine.eFWBetrag.clear();
        engine.eBasisBetrag.setValue(request.BasisBetrag);
    }
    if (request.MwSt_Code) {
        const QString& code = *request.MwSt_Code;
        // An empty code or "0" maps to index -1, no VAT; any other code the picker lacks is
        // refused, e.g. "X9" gives IndexOf -1 and a message naming X9.
        const int index = code.isEmpty() || code == QStringLiteral("0") ? -1 : engine.cbMwSt.IndexOf(code);
        if (index < 0 && !code.isEmpty() && code != QStringLiteral("0"))
            return engine.refuse(kMwStCodeUnbekanntText.arg(code));
        engine.cbMwSt.setItemIndex(index);
    }
    engine.Split = request.Split;
    return engine.OKBtnClick();
}

}  // namespace posting
