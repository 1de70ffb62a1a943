#include "closing/ui/StatementDialogs.h"

#include "closing/Statements.h"
#include "closing/ui/QueryDialogs.h"
#include "platform/ui/DialogBinding.h"

namespace closing {

void bindStatementDialogs(platform::ModalDialogs& dialogs, Statements& statements, QWidget* parent)
{
    platform::bindDialog<ERQueryDialog>(dialogs, statements.ERQuery(), parent);
    platform::bindDialog<BilanzQueryDialog>(dialogs, statements.BilanzQuery(), parent);
    platform::bindDialog<SaldenQueryDialog>(dialogs, statements.SaldenQuery(), parent);
}

}  // namespace closing
