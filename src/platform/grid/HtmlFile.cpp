/*
 * Renders a grid snapshot as an HTML table, and writes it as a complete UTF-8 page. appendTable
 * walks the rows and calls itself for nested detail tables; htmlTable and writeHtml both go
 * through it.
 */
#include "platform/grid/GridFiles.h"

#include "platform/grid/CellText.h"

#include <QSaveFile>

namespace platform::grid {
namespace {

QString cell(const QString& tag, const QString& text, const QString& attributes = {})
{
    return QStringLiteral("<%1%2>%3</%1>").arg(tag, attributes, text.toHtmlEscaped());
}

void appendTable(QString& html, const GridSnapshot& grid, bool detail)
{
    // Nested detail tables get a lighter header colour than the top table.
    const QString headerColour = detail ? QStringLiteral("#efefef") : QStringLiteral("#d9d9d9");
    const int columnCount = static_cast<int>(grid.columns.size());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead><tr>");
    for (const GridSnapshot::Column& column : grid.columns)
        html += cell(QStringLiteral("th"), column.caption, QStringLiteral(" bgcolor=\"%1\" align=\"left\"").arg(headerColour));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const GridSnapshot::Row& row : grid.rows) {
        html += QStringLiteral("<tr>");
        if (row.kind == GridSnapshot::RowKind::Group) {
            // Each group level indents by four non-breaking spaces, so level 2 gets eight; HTML
            // would collapse plain spaces.
            const QString indent = QString(row.level * 4, QChar(0x00A0));
            // A group row shows only its first cell, in bold, spread across all columns.
            html += QStringLiteral("<td colspan=\"%1\"><b>%2</b></td>")
                        .arg(columnCount)
                        .arg((indent + row.cells.value(0)).toHtmlEscaped());
        } else {
            const bool footer = row.kind == GridSnapshot::RowKind::Footer;
            for (int i = 0; i < columnCount; ++i) {
                // Numeric formats are right-aligned. The text is escaped before a footer cell is
                // wrapped in bold, so only the added tag stays markup.
                const bool numeric = CellText::isNumeric(grid.columns[static_cast<std::size_t>(i)].format);
                QString text = row.cells.value(i).toHtmlEscaped();
                if (footer && !text.isEmpty())
                    text = QStringLiteral("<b>%1</b>").arg(text);
                html += QStringLiteral("<td%1>%2</td>").arg(numeric ? QStringLiteral(" align=\"right\"") : QString(), text);
            }
        }
        html += QStringLiteral("</tr>\n");
        // A detail snapshot that has rows is nested as a whole table in one spanning cell, right
        // under its row.
        if (row.detail && !row.detail->rows.empty()) {
            html += QStringLiteral("<tr><td colspan=\"%1\">").arg(columnCount);
            appendTable(html, *row.detail, true);
            html += QStringLiteral("</td></tr>\n");
        }
    }
    html += QStringLiteral("</tbody></table>\n");
}

}  // namespace

QString GridFiles::htmlTable(const GridSnapshot& grid)
{
    QString html;
    appendTable(html, grid, false);
    return html;
}

void GridFiles::writeHtml(const GridSnapshot& grid, const QString& path)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<style>body{font-family:sans-serif;font-size:10pt} table{border-collapse:collapse}</style>\n"
        "</head>\n<body>\n");
    html += htmlTable(grid);
    html += QStringLiteral("</body>\n</html>\n");

    // QSaveFile replaces the target only on commit, so a failed write leaves any old file in
    // place. Any failure throws with the path and Qt's error text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
        throw ExportError::cannotWrite(path, file.errorString());
}

}  // namespace platform::grid
