/*
 * Connects the data exchange's import, backup and restore logic to their window classes in its
 * dialog registry, and gives the exchange a Qt progress dialog over `parent`.
 */
#include "exchange/ui/ExchangeDialogs.h"

#include "books/Context.h"
#include "exchange/DataExchange.h"
#include "exchange/ui/BackupDialog.h"
#include "exchange/ui/ImportDialog.h"
#include "exchange/ui/RestoreDialog.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/QtProgress.h"

namespace exchange {

void bindExchangeDialogs(DataExchange& exchange, QWidget* parent)
{
    platform::ModalDialogs& dialogs = exchange.dialogs();
    platform::bindDialog<ImportDialog>(dialogs, exchange.Import(), parent);
    platform::bindDialog<BackupDialog>(dialogs, exchange.Backup(), parent);
    platform::bindDialog<RestoreDialog>(dialogs, exchange.Restore(), parent);
    // The exchange takes ownership of the progress object through the unique_ptr; `parent` only
    // places its dialog.
    exchange.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace exchange
