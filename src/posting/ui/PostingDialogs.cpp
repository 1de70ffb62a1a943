/*
 * Registers BuchungsErfassungDialog as the modal widget that shows the posting engine over the
 * given parent.
 */
#include "posting/ui/PostingDialogs.h"

#include "platform/ui/DialogBinding.h"
#include "posting/ui/BuchungsErfassungDialog.h"

namespace posting {

void bindPostingDialogs(platform::ModalDialogs& dialogs, TBuchungsErfassung& engine, QWidget* parent)
{
    platform::bindDialog<BuchungsErfassungDialog>(dialogs, engine, parent);
}

}  // namespace posting
