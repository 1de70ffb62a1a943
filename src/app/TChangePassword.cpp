/*
 * Checks the two typed passwords on OK; ExitDlg is cleared only when both are filled, they match
 * and they have at least three characters.
 */
#include "app/TChangePassword.h"

#include "platform/ui/Prompts.h"

namespace app {

void TChangePassword::FormShow()
{
    ExitDlg = true;
    ePass1.clear();
    ePass2.clear();
}

void TChangePassword::bOkClick()
{
    if (ePass1.isEmpty() || ePass2.isEmpty()) {
        prompts_.message(QStringLiteral("Bitte erfassen Sie alle Felder!"));
        return;
    }
    // Fewer than three characters: the dialog stays without a word.
    if (ePass1.size() < 3)
        return;
    if (ePass1 != ePass2) {
        prompts_.message(QStringLiteral("Passwort1 und Passwort2 stimmen nicht überein"));
        // Both entries are emptied, so the user types them again into blank fields.
        ePass1.clear();
        ePass2.clear();
        return;
    }
    ExitDlg = false;
}

}  // namespace app
