/*
 * Holds the preview's state, which is the report, the page shown and the zoom, and exports that
 * report to PDF. Each page move keeps PageIndex between 0 and pageCount()-1, or at 0 when there
 * are no pages. Zoom changes by a factor of 1.25 per step between kMinZoom and kMaxZoom.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/PdfOutput.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Prompts.h"

#include <QDir>

#include <algorithm>

namespace platform::report {

void ReportPreview::show(PreparedReport report)
{
    Report = std::move(report);
    PageIndex = 0;
    Caption = QStringLiteral("Vorschau");
}

QString ReportPreview::pageText() const
{
    // A report without pages reads "Seite 0 von 0".
    return QStringLiteral("Seite %1 von %2").arg(pageCount() == 0 ? 0 : PageIndex + 1).arg(pageCount());
}

void ReportPreview::PriorPageClick()
{
    PageIndex = std::max(0, PageIndex - 1);
}

void ReportPreview::NextPageClick()
{
    PageIndex = std::min(std::max(0, pageCount() - 1), PageIndex + 1);
}

void ReportPreview::LastPageClick()
{
    PageIndex = std::max(0, pageCount() - 1);
}

void ReportPreview::ZoomInClick()
{
    // For example, zoom goes 1.0 → 1.25 → 1.5625; from 3.5 the next step is clamped to 4.0.
    Zoom = std::min(kMaxZoom, Zoom * 1.25);
}

void ReportPreview::ZoomOutClick()
{
    Zoom = std::max(kMinZoom, Zoom / 1.25);
}

bool ReportPreview::PdfExportClick()
{
    // An unnamed report is offered as Report.pdf in the home folder.
    const QString suggested = (Report.name.isEmpty() ? QStringLiteral("Report") : Report.name) + QStringLiteral(".pdf");
    const auto path = prompts_.saveFile(QStringLiteral("PDF exportieren"), QDir::home().filePath(suggested),
                                        QStringLiteral("PDF (*.pdf)"));
    if (!path)
        return false;
    try {
        writePdf(Report, *path);
    } catch (const ReportError& error) {
        prompts_.message(error.message(), MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace platform::report
