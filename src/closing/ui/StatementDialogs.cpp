/*
 * Connects each of six statement dialog classes to its logic object from Statements through
 * platform::bindDialog, all with the same parent widget.
 */
#include "closing/ui/StatementDialogs.h"

#include "closing/Statements.h"
#include "closing/ui/QueryDialogs.h"
#include "closing/ui/VatCodeWidgets.h"
#include "closing/ui/VatStatementDialogs.h"
#include "platform/ui/DialogBinding.h"

namespace closing {

// Each call pairs a dialog type with the object its accessor returns; a further dialog needs one
// more call here and its header include.
void bindStatementDialogs(platform::ModalDialogs& dialogs, Statements& statements, QWidget* parent)
{
    platform::bindDialog<ERQueryDialog>(dialogs, statements.ERQuery(), parent);
    platform::bindDialog<BilanzQueryDialog>(dialogs, statements.BilanzQuery(), parent);
    platform::bindDialog<SaldenQueryDialog>(dialogs, statements.SaldenQuery(), parent);
    platform::bindDialog<MwStEffektivDialog>(dialogs, statements.MwStEffektiv(), parent);
    platform::bindDialog<MwStSaldoDialog>(dialogs, statements.MwStSaldo(), parent);
    platform::bindDialog<MwStDAErfassungDialog>(dialogs, statements.MwStDAErfassung(), parent);
}

}  // namespace closing
