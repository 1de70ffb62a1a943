/*
 * Holds the state behind the late-cost dialog: each tick enables its field, and "OK" parses only
 * the ticked fields, then writes both results and closes.
 */
#include "partners/TForm35.h"

#include "platform/ui/AmountEdit.h"
#include "platform/ui/Prompts.h"

#include <cmath>

namespace partners {

void TForm35::FormShow()
{
    // A new show unticks and disables both fields, but the typed texts in eZins and eBetrag stay
    // as they were.
    cZins = cBetrag = false;
    eZinsEnabled = eBetragEnabled = false;
    Closed = false;
}

void TForm35::cZinsClick()
{
    eZinsEnabled = cZins;
}

void TForm35::cBetragClick()
{
    eBetragEnabled = cBetrag;
}

void TForm35::cxButton1Click()
{
    double rate = 0.0;
    platform::Money fee;
    if (cZins) {
        bool ok = false;
        // A copy is edited, so the field keeps what was typed; " 2,5 " gives 2.5.
        rate = QString(eZins).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        // isfinite also refuses any infinite or NaN value that the conversion accepted.
        if (!ok || !std::isfinite(rate)) {
            prompts_.message(platform::AmountEdit::InvalidMessage);
            return;
        }
    }
    if (cBetrag) {
        const std::optional<platform::Money> amount = platform::Money::parse(eBetrag);
        if (!amount) {
            prompts_.message(platform::AmountEdit::InvalidMessage);
            return;
        }
        fee = *amount;
    }
    // The results change only after every ticked field has parsed, so a refusal leaves the
    // previous results untouched.
    ActVerzugsZins = rate;
    ActMahnKosten = fee;
    Closed = true;
}

}  // namespace partners
