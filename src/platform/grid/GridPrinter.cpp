/*
 * Prints a grid snapshot. The snapshot is turned into an HTML table and laid out by a
 * QTextDocument on the printer's pixel scale. The layout is then cut into page-high slices, drawn
 * one per page between a top frame with the title and a bottom frame with the time of printing and
 * the page number. preview builds a printer from an exportable grid's snapshot with detail rows
 * and hands its print to Qt's preview dialog, which calls it whenever the preview is repainted or
 * printed.
 */
#include "platform/grid/GridPrinter.h"

#include "platform/grid/GridFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace platform::grid {
namespace {

constexpr qreal kFontPoints = 8.0;

}  // namespace

GridPrinter::GridPrinter(GridSnapshot grid, PrintSetup setup, GridTexts texts)
    : grid_(std::move(grid)), setup_(std::move(setup)), texts_(std::move(texts))
{
}

void GridPrinter::print(QPrinter& printer) const
{
    printer.setPageLayout(QPageLayout(QPageSize(setup_.paper), setup_.orientation,
                                      QMarginsF(setup_.marginMm, setup_.marginMm, setup_.marginMm, setup_.marginMm),
                                      QPageLayout::Millimeter));
    QFont font;
    font.setPointSizeF(kFontPoints);
    QTextDocument document;
    // Laying out on the printer's device makes the document's sizes printer pixels, the same units
    // as the page rectangle taken below.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
    document.setHtml(GridFiles::htmlTable(grid_));

    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    // Converts millimetres to printer pixels at 25.4 mm to the inch: 6.35 mm at 1200 dpi gives 300
    // pixels.
    const qreal frame = setup_.frameMm * printer.resolution() / 25.4;
    const QRectF body(0, frame, paper.width(), paper.height() - 2 * frame);
    document.setPageSize(body.size());
    // The page count follows from the body height set just above, so it must come after
    // setPageSize.
    const int pages = document.pageCount();
    const QDateTime printedAt = setup_.printedAt.isValid() ? setup_.printedAt : QDateTime::currentDateTime();
    const QString stamp = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));

    QPainter painter(&printer);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        // Shifts the document up by the pages before this one, so that page 2 (index 1) draws the
        // document's slice from body.height() to twice that into the body; the clip below keeps
        // the neighbouring slices off the page.
        painter.translate(body.left(), body.top() - page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        // The frames are drawn after restore, in the page's own coordinates, so they sit outside
        // the body.
        const QRectF top(0, 0, paper.width(), frame);
        const QRectF bottom(0, paper.height() - frame, paper.width(), frame);
        painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, setup_.title);
        painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, stamp);
        painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter,
                         texts_.text(GridText::PageNumber).arg(page + 1).arg(pages));
    }
}

void GridPrinter::preview(const ExportableGrid& grid, const PrintSetup& setup, const GridTexts& texts, QWidget* parent)
{
    // The dialog runs modally inside this function, so the printer captured by reference outlives
    // every paintRequested call.
    const GridPrinter printer(grid.snapshot(DetailRows::Included), setup, texts);
    QPrinter device(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&device, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&printer](QPrinter* target) { printer.print(*target); });
    dialog.exec();
}

}  // namespace platform::grid
