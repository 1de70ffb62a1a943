/*
 * Registers in the CsvImports' dialog registry which window class to show for each logic object,
 * all over `parent`. The chooser and the account-method window get their own classes. The plain
 * import kinds share CsvImportFormDialog, both account imports get the extended account window,
 * and the export gets its check-box window.
 */
#include "exchange/ui/CsvImportDialogs.h"

#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVExport.h"
#include "exchange/TCSVImport.h"
#include "exchange/ui/CsvExchangeDialogs.h"
#include "exchange/ui/CsvImportChooserDialog.h"
#include "exchange/ui/CsvImportFormDialog.h"
#include "platform/ui/DialogBinding.h"

namespace exchange {

void bindCsvImportDialogs(CsvImports& imports, QWidget* parent)
{
    platform::ModalDialogs& dialogs = imports.dialogs();
    platform::bindDialog<CsvImportChooserDialog>(dialogs, imports.CSVImport(), parent);
    platform::bindDialog<SelKontoImportDialog>(dialogs, imports.SelKontoImport(), parent);
    // The lambda fixes the window class to CsvImportFormDialog, so every plain kind is bound as
    // its CsvImportForm base.
    const auto bindForm = [&dialogs, parent](CsvImportForm& form) {
        platform::bindDialog<CsvImportFormDialog>(dialogs, form, parent);
    };
    bindForm(imports.CSVBuchungenImport());
    bindForm(imports.CSVDebitorenImport());
    bindForm(imports.CSVKreditorenImport());
    bindForm(imports.CSVDOPImport());
    bindForm(imports.CSVKOPImport());
    bindForm(imports.CSVKostenstellenImport());
    // The cost booking import can be absent (a null pointer) and is bound only when present.
    if (TCSVKostenBuchungenImport* costBookings = imports.CSVKostenBuchungenImport())
        bindForm(*costBookings);
    // The account windows are shown as their base: that is how the chooser opens them.
    TCSVKontoImportForm& integration = imports.CSVKontoImportA();
    TCSVKontoImportForm& recreation = imports.CSVKontoImport();
    platform::bindDialog<CsvKontoImportDialog>(dialogs, integration, parent);
    platform::bindDialog<CsvKontoImportDialog>(dialogs, recreation, parent);
    // The export logic is reached through the same CsvImports, so its window is registered in the
    // same registry.
    platform::bindDialog<CsvExportDialog>(dialogs, imports.CSVExport(), parent);
}

}  // namespace exchange
