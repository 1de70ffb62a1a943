/*
 * Keeps the restore window's choices apart from its widgets. FormShow empties both password fields
 * and sets ExitDlg. bOKClick copies the archive, folder and password into the result fields, and
 * clears ExitDlg only when none of the three is empty.
 */
#include "exchange/TRestore.h"

#include <utility>

#include "exchange/ArchiveMessages.h"
#include "platform/ui/Prompts.h"

namespace exchange {

TRestore::TRestore(platform::Prompts& prompts, QString startFolder)
    : StartFolder(std::move(startFolder))
    , prompts_(prompts)
{
}

void TRestore::FormShow()
{
    ePassword.clear();
    Password.clear();
    ExitDlg = true;
}

void TRestore::bOKClick()
{
    // The password is checked first, so with everything empty only its warning is shown.
    if (ePassword.isEmpty()) {
        prompts_.message(messages::kPasswordMissing, platform::MessageKind::Warning);
        return;
    }
    if (tvSource.isEmpty() || tvDestination.isEmpty()) {
        prompts_.message(NoChoiceMessage, platform::MessageKind::Warning);
        return;
    }
    BackupPathWithArchive = tvSource;
    RestorePath = tvDestination;
    Password = ePassword;
    ExitDlg = false;
}

}  // namespace exchange
