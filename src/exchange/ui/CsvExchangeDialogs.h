#pragma once

#include "exchange/ui/CsvImportFormDialog.h"

#include <QDialog>

namespace exchange {

class TCSVExport;
class TCSVKontoImportForm;

// The account import windows: the mapping, the account categories ("Konto-Kategorie
// Information", grouped by class) and "Schliessen", which closes the chooser as well.
class CsvKontoImportDialog final : public CsvImportFormDialog {
public:
    CsvKontoImportDialog(TCSVKontoImportForm& logic, QWidget* parent);
};

// "Exportieren in CSV-Files": the six boxes of the group "Export" and "Export starten".
class CsvExportDialog final : public QDialog {
public:
    CsvExportDialog(TCSVExport& logic, QWidget* parent);
};

}  // namespace exchange
