/*
 * Runs one file export. It asks for a path, adds the export's extension, takes a snapshot of the
 * grid and hands it to the writer. An ExportError is shown to the user as an error message, and
 * the function returns false then.
 */
#include "platform/grid/GridExport.h"

#include "platform/grid/GridFiles.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

namespace platform::grid {
namespace {

using Writer = void (*)(const GridSnapshot&, const QString&);

bool exportGrid(Prompts& prompts, const QString& title, const QString& filter, const QString& extension,
                const ExportableGrid& grid, DetailRows details, Writer write)
{
    const auto chosen = prompts.saveFile(title, QString(), filter);
    // A cancelled dialog or an empty name writes nothing.
    if (!chosen || chosen->isEmpty())
        return false;
    try {
        write(grid.snapshot(details), withExtension(*chosen, extension));
    } catch (const ExportError& error) {
        prompts.message(error.message(), MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace

QString withExtension(const QString& path, const QString& extension)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    // An older form of the same kind ("xls", "htm") is replaced.
    if (suffix.size() == extension.size() - 1 && extension.startsWith(suffix, Qt::CaseInsensitive))
        return path.left(path.size() - suffix.size()) + extension;
    // Any other suffix is kept and the extension appended: "Bilanz.2026" gives "Bilanz.2026.xlsx",
    // since "2026" is neither "xlsx" nor one character shorter.
    return path + QLatin1Char('.') + extension;
}

bool ExcelExport(Prompts& prompts, const ExportableGrid& grid)
{
    // The workbook leaves out detail rows, while the HTML export below includes them.
    return exportGrid(prompts, QStringLiteral("Export in Excel-File"), QStringLiteral("Excel-File (*.xlsx)"),
                      QStringLiteral("xlsx"), grid, DetailRows::Omitted, &GridFiles::writeXlsx);
}

bool HtmlExport(Prompts& prompts, const ExportableGrid& grid)
{
    return exportGrid(prompts, QStringLiteral("Export in HTML-File"), QStringLiteral("HTML-File (*.html)"),
                      QStringLiteral("html"), grid, DetailRows::Included, &GridFiles::writeHtml);
}

}  // namespace platform::grid
