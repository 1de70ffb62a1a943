#pragma once

#include "exchange/CsvExportFiles.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace books {
class Context;
}
namespace platform {
class DesktopShell;
}

namespace exchange {

inline const QString kCsvExportiertText = QStringLiteral("CSV-Daten wurden erfolgreich exportiert!");
inline const QString kCsvNichtGeschriebenText = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2");

// "Exportieren in CSV-Files": the ticked files into "CSV_Export" of the program folder. All files
// are read in one snapshot of the books, so they agree with each other; each replaces its old
// file only when written whole. A file that cannot be written keeps its old one and stops the
// export with its message; then the folder is shown.
//
//     exporter.cxCheckBox[0] = true;   // "Buchungen (Konsolidierung)"
//     exporter.cxButton1Click();       // CSV_Export/Buchungen.csv, "CSV-Daten wurden erfolgreich exportiert!"
class TCSVExport {
public:
    static inline const QString Caption = QStringLiteral("Exportieren in CSV-Files");
    static inline const QString GroupCaption = QStringLiteral("Export");
    static inline const QString cxButton1Caption = QStringLiteral("Export starten");
    static const QStringList& Items();

    explicit TCSVExport(books::Context& context);

    // The boxes in the order of `CsvExportFile`; clear at start, kept between showings.
    std::array<bool, kCsvExportFileCount> cxCheckBox{};

    // "Export starten": into "CSV_Export" of the program folder.
    void cxButton1Click();
    // The export into a folder; the folder is shown after a complete export.
    void exportInto(const QString& folder);
    // Where the folder is shown.
    void setDesktopShell(std::function<platform::DesktopShell&()> desktop) { desktop_ = std::move(desktop); }

private:
    // Reads and writes the ticked files; false when one failed (its message was shown).
    bool exportTicked(const QString& folder);

    books::Context& context_;
    std::function<platform::DesktopShell&()> desktop_;
};

}  // namespace exchange
