#pragma once

#include "platform/grid/GridSnapshot.h"

#include <QString>

namespace platform {
class Prompts;
}

namespace platform::grid {

// `ExcelExport` of the main window and the batch window: asks for a file name ("Export in
// Excel-File") and writes the grid as displayed into an Excel workbook (.xlsx; a name without
// that extension gets it). Cancelling writes nothing. A write error is shown; returns whether
// the file was written.
bool ExcelExport(Prompts& prompts, const ExportableGrid& grid);

// The export of the ledger and open-item windows: the grid with every master row opened
// as an HTML file (.html).
bool HtmlExport(Prompts& prompts, const ExportableGrid& grid);

// The chosen name with the export's extension: "Bilanz" and "Bilanz.xls" give "Bilanz.xlsx".
QString withExtension(const QString& path, const QString& extension);

}  // namespace platform::grid
