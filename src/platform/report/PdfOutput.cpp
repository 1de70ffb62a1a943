/*
 * Renders a prepared report into a PDF through QPdfWriter: the page size comes from the report's
 * millimetre dimensions with zero margins, and each prepared page is handed to one PagePainter in
 * order. Painting errors at the start or end of the document become a ReportError naming the file.
 */
#include "platform/report/PdfOutput.h"

#include "platform/report/PdfEngineMemory.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

namespace {

constexpr int kPdfResolution = 300;

}  // namespace

void writePdf(const PreparedReport& report, const QString& path)
{
    keepPdfPageBuffersInHeap();
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Brevalo"));
    writer.setTitle(report.name);
    // pageWidth and pageHeight are as the page lies, so for landscape they are swapped back to the
    // portrait size, which QPageLayout then turns.
    const QPageSize pageSize(QSizeF(report.landscape ? report.pageHeight : report.pageWidth,
                                    report.landscape ? report.pageWidth : report.pageHeight),
                             QPageSize::Millimeter);
    writer.setPageLayout(QPageLayout(pageSize, report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(QFileInfo(path).fileName()));
    // 300 dots per inch over 25.4 mm per inch gives about 11.81 device units per millimetre.
    PagePainter pages(painter, kPdfResolution / 25.4);
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        // The writer already has its first page once painting begins, so only later pages need
        // newPage.
        if (page > 0)
            writer.newPage();
        pages.paint(report.pages[page]);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(QFileInfo(path).fileName()));
}

}  // namespace platform::report
