#include "exchange/ui/CsvImportDialogs.h"

#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVImport.h"
#include "exchange/ui/CsvImportChooserDialog.h"
#include "exchange/ui/CsvImportFormDialog.h"
#include "platform/ui/DialogBinding.h"

namespace exchange {

void bindCsvImportDialogs(CsvImports& imports, QWidget* parent)
{
    platform::ModalDialogs& dialogs = imports.dialogs();
    platform::bindDialog<CsvImportChooserDialog>(dialogs, imports.CSVImport(), parent);
    platform::bindDialog<SelKontoImportDialog>(dialogs, imports.SelKontoImport(), parent);
    CsvImportForm& bookings = imports.CSVBuchungenImport();
    platform::bindDialog<CsvImportFormDialog>(dialogs, bookings, parent);
}

}  // namespace exchange
