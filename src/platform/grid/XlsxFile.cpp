/*
 * Writes a grid snapshot to a one-sheet .xlsx workbook through libxlsxwriter. `writeXlsx` opens
 * the workbook and makes the shared formats once, then a SheetWriter sets column widths and writes
 * the table. SheetWriter keeps one row counter that advances across the main table and every
 * nested detail table, each detail table starting one column further right below its parent row. A
 * failed cell write throws ExportError, which `writeXlsx` turns into a cannot-write error after
 * closing and removing the partial file; a failing final close is reported the same way.
 */
#include "platform/grid/GridFiles.h"

#include "platform/grid/CellText.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace platform::grid {
namespace {

constexpr int kMaxCellText = 32767;  // Excel's limit for one cell
// Pixel widths become character widths at this rate, at least 8: 70 px gives 10 characters, 28 px
// gives 8.
constexpr double kPixelsPerCharacter = 7.0;

// The formats of one workbook: lxw_format objects belong to the workbook.
struct Formats {
    explicit Formats(lxw_workbook* book)
    {
        header = workbook_add_format(book);
        format_set_bold(header);
        format_set_bg_color(header, 0xD9D9D9);
        format_set_bottom(header, LXW_BORDER_THIN);
        group = workbook_add_format(book);
        format_set_bold(group);
        footer = workbook_add_format(book);
        format_set_bold(footer);
        format_set_top(footer, LXW_BORDER_THIN);
        format_set_align(footer, LXW_ALIGN_RIGHT);
        number = workbook_add_format(book);
        format_set_align(number, LXW_ALIGN_RIGHT);
        detailHeader = workbook_add_format(book);
        format_set_italic(detailHeader);
        format_set_bg_color(detailHeader, 0xEFEFEF);
    }
    lxw_format* header;
    lxw_format* group;
    lxw_format* footer;
    lxw_format* number;
    lxw_format* detailHeader;
};

class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, const Formats& formats) : sheet_(sheet), formats_(formats) {}

    void writeTable(const GridSnapshot& grid, lxw_col_t firstColumn)
    {
        // Only the top-level table uses the header format; every nested detail table's header uses
        // detailHeader.
        writeHeader(grid, firstColumn, firstColumn == 0 ? formats_.header : formats_.detailHeader);
        for (const GridSnapshot::Row& row : grid.rows) {
            switch (row.kind) {
            case GridSnapshot::RowKind::Group:
                // A group row writes just its first cell, bold, in the table's first column.
                write(firstColumn, row.cells.value(0), formats_.group);
                break;
            case GridSnapshot::RowKind::Footer:
                // Footer cells are bold and right-aligned, text and numbers alike; data cells
                // right-align only numeric columns and leave text unformatted.
                writeCells(grid, row, firstColumn, formats_.footer, formats_.footer);
                break;
            case GridSnapshot::RowKind::Data:
                writeCells(grid, row, firstColumn, nullptr, formats_.number);
                break;
            }
            ++row_;
            // A detail table follows directly below its master row, one column to the right; an
            // empty detail writes nothing, not even its header.
            if (row.detail && !row.detail->rows.empty())
                writeTable(*row.detail, firstColumn + 1);
        }
    }

    void setWidths(const GridSnapshot& grid)
    {
        for (std::size_t i = 0; i < grid.columns.size(); ++i) {
            // Widths come from the top-level columns only, so shifted detail tables fall under
            // those widths.
            const double characters = std::max(8.0, grid.columns[i].width / kPixelsPerCharacter);
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), characters, nullptr);
        }
    }

private:
    void writeHeader(const GridSnapshot& grid, lxw_col_t firstColumn, lxw_format* format)
    {
        for (std::size_t i = 0; i < grid.columns.size(); ++i)
            write(firstColumn + static_cast<lxw_col_t>(i), grid.columns[i].caption, format);
        ++row_;
    }

    void writeCells(const GridSnapshot& grid, const GridSnapshot::Row& row, lxw_col_t firstColumn,
                    lxw_format* textFormat, lxw_format* numberFormat)
    {
        // Cells beyond the column count are dropped.
        for (int i = 0; i < row.cells.size() && i < static_cast<int>(grid.columns.size()); ++i) {
            const bool numeric = CellText::isNumeric(grid.columns[static_cast<std::size_t>(i)].format);
            write(firstColumn + static_cast<lxw_col_t>(i), row.cells[i], numeric ? numberFormat : textFormat);
        }
    }

    void write(lxw_col_t column, const QString& text, lxw_format* format)
    {
        // An empty cell without format is skipped; with a format it is still written so the bold
        // or border shows.
        if (text.isEmpty() && !format)
            return;
        // Cut to the cell limit in UTF-16 units before the UTF-8 conversion.
        const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
        const lxw_error error = worksheet_write_string(sheet_, row_, column, utf8.constData(), format);
        if (error != LXW_NO_ERROR)
            throw ExportError(QString::fromUtf8(lxw_strerror(error)));
    }

    lxw_worksheet* sheet_;
    const Formats& formats_;
    lxw_row_t row_ = 0;
};

}  // namespace

void GridFiles::writeXlsx(const GridSnapshot& grid, const QString& path)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw ExportError::cannotWrite(path, QStringLiteral("kein Speicher"));
    try {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Tabelle1");
        const Formats formats(book);
        SheetWriter writer(sheet, formats);
        writer.setWidths(grid);
        writer.writeTable(grid, 0);
    } catch (const ExportError& error) {
        // Closed first, which frees the workbook, then the partial file is removed.
        workbook_close(book);
        QFile::remove(path);
        throw ExportError::cannotWrite(path, error.message());
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        throw ExportError::cannotWrite(path, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace platform::grid
