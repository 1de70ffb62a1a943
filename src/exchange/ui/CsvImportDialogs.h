#pragma once

class QWidget;

namespace exchange {

class CsvImports;

// Binds the chooser, the account method dialog and every import kind's window over `parent`.
void bindCsvImportDialogs(CsvImports& imports, QWidget* parent);

}  // namespace exchange
