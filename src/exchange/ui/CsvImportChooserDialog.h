#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace exchange {

class TCSVImport;
class TSelKontoImport;

// "CSV-Daten importieren (Zuerst Konten importieren)": the eight kinds in two columns; "OK" opens
// the chosen kind's window and the chooser stays open.
class CsvImportChooserDialog : public QDialog {
public:
    CsvImportChooserDialog(TCSVImport& logic, QWidget* parent);
};

// "Import Konten": the method of the account import; "OK" takes it and closes.
class SelKontoImportDialog : public QDialog {
public:
    SelKontoImportDialog(TSelKontoImport& logic, QWidget* parent);

private:
    platform::FormBinder binder_;
};

}  // namespace exchange
