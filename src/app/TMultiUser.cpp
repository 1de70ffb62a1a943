/*
 * Holds the server chooser's selection: showing resets it, the select button copies the chosen
 * entry into ServerDB and clears ExitDlg, and closing empties the list.
 */
#include "app/TMultiUser.h"

#include "platform/ui/Prompts.h"

namespace app {

void TMultiUser::FormShow()
{
    ExitDlg = true;
    ItemIndex = -1;
}

void TMultiUser::bSelectServerDBClick()
{
    if (ItemIndex < 0 || ItemIndex >= lbServerDatabases.size()) {
        prompts_.message(QStringLiteral("Bitte selektieren Sie eine DB!"));
        return;
    }
    ExitDlg = false;
    ServerDB = lbServerDatabases.at(ItemIndex);
}

void TMultiUser::FormClose()
{
    lbServerDatabases.clear();
    ItemIndex = -1;
}

}  // namespace app
