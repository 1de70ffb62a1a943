#pragma once

#include "platform/grid/GridSnapshot.h"

#include <QString>

#include <stdexcept>

namespace platform::grid {

// A grid could not be written to a file. Its text is German and names the file.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    static ExportError cannotWrite(const QString& path, const QString& reason)
    {
        return ExportError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, reason));
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Writers of a displayed grid. Cells are written as the grid shows them (texts, not Excel's
// number formats); numbers are right-aligned, group rows span the row, a master row is
// followed by its detail table. They throw ExportError when the file cannot be written.
namespace GridFiles {

void writeXlsx(const GridSnapshot& grid, const QString& path);
void writeHtml(const GridSnapshot& grid, const QString& path);
// The HTML of the table alone, for the print.
QString htmlTable(const GridSnapshot& grid);

}  // namespace GridFiles
}  // namespace platform::grid
