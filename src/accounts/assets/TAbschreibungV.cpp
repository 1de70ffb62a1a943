/*
 * Dialog that asks for the sale year's depreciation and the sale price; the caller reads the
 * results after it closes.
 */
#include "accounts/assets/TAbschreibungV.h"

#include "platform/ui/Prompts.h"

namespace accounts {

TAbschreibungV::TAbschreibungV(platform::Prompts& prompts)
    : prompts_(prompts)
{
}

void TAbschreibungV::FormShow()
{
    // Both amounts are reset to zero and ExitDlg to true, so a close without Ok reads as
    // cancelled.
    eVerkaufsjahr = Verkaufsjahr;
    ceAbschreibungVerkaufsjahr.setValue(platform::Money());
    ceVerkaufspreis.setValue(platform::Money());
    ExitDlg = true;
}

bool TAbschreibungV::bOkClick()
{
    const platform::Money zero;
    if (!ceAbschreibungVerkaufsjahr.isValid() || ceAbschreibungVerkaufsjahr.Value() <= zero) {
        prompts_.message(QStringLiteral("Bitte positive Abschreibung angeben!"), platform::MessageKind::Warning);
        return false;
    }
    if (!ceVerkaufspreis.isValid() || ceVerkaufspreis.Value() <= zero) {
        prompts_.message(QStringLiteral("Bitte positiven Verkaufspreis angeben!"), platform::MessageKind::Warning);
        return false;
    }
    // Rounding to cents comes only after both amounts passed their checks.
    AbschreibungVerkaufsjahr = ceAbschreibungVerkaufsjahr.Value().roundedToCents();
    Verkaufspreis = ceVerkaufspreis.Value().roundedToCents();
    ExitDlg = false;
    return true;
}

}  // namespace accounts
