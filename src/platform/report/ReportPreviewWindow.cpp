/*
 * Shows a ReportPreview in a modal dialog and prints its pages. Each navigation or zoom button
 * calls the matching logic method and then refresh. refresh renders only the current page into an
 * image at the screen's logical resolution times the zoom, and puts that image into a label inside
 * a scroll area. Printing draws the chosen page range through one PagePainter, so glyph caches
 * carry from page to page. bindReportWindows links the engine's preview and designer logic to
 * their window classes.
 */
#include "platform/report/ReportPreviewWindow.h"

#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/PdfEngineMemory.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/ScreenFit.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QVBoxLayout>

namespace platform::report {

namespace {

QImage renderPage(const PreparedReport& report, int index, double dotsPerMm)
{
    QImage image(qRound(report.pageWidth * dotsPerMm), qRound(report.pageHeight * dotsPerMm), QImage::Format_RGB32);
    // Fonts in points follow the image's resolution, so the page scales as a whole.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new RGB32 image holds uninitialised pixels, so the page is filled white before anything is
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, report.pages[index], dotsPerMm);
    return image;
}

}  // namespace

ReportPreviewWindow::ReportPreviewWindow(ReportPreview& logic, QWidget* parent)
    : QDialog(parent), logic_(logic), page_(new QLabel), pageText_(new QLabel(this)), scroll_(new QScrollArea(this))
{
    setWindowTitle(logic_.Report.name.isEmpty() ? logic_.Caption : logic_.Caption + QStringLiteral(" - ") + logic_.Report.name);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, const QString& name, auto action) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // With autoDefault off, no button becomes the default that Enter would press in the
        // dialog.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("Erste Seite"), QStringLiteral("bFirst"), [this] { logic_.FirstPageClick(); refresh(); });
    addButton(QStringLiteral("Vorherige"), QStringLiteral("bPrior"), [this] { logic_.PriorPageClick(); refresh(); });
    buttons->addWidget(pageText_);
    addButton(QStringLiteral("Nächste"), QStringLiteral("bNext"), [this] { logic_.NextPageClick(); refresh(); });
    addButton(QStringLiteral("Letzte Seite"), QStringLiteral("bLast"), [this] { logic_.LastPageClick(); refresh(); });
    addButton(QStringLiteral("Vergrössern"), QStringLiteral("bZoomIn"), [this] { logic_.ZoomInClick(); refresh(); });
    addButton(QStringLiteral("Verkleinern"), QStringLiteral("bZoomOut"), [this] { logic_.ZoomOutClick(); refresh(); });
    addButton(QStringLiteral("Drucken"), QStringLiteral("bPrint"), [this] { print(); });
    // The result is not used here because PdfExportClick has already told the user about any
    // failure.
    addButton(QStringLiteral("PDF exportieren"), QStringLiteral("bPdf"), [this] { logic_.PdfExportClick(); });
    addButton(QStringLiteral("Schliessen"), QStringLiteral("bClose"), [this] { accept(); });
    buttons->addStretch();
    pageText_->setObjectName(QStringLiteral("pageText"));
    page_->setObjectName(QStringLiteral("page"));
    // The scroll area takes ownership of the label, which was created without a parent.
    scroll_->setWidget(page_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll_);
    platform::resizeWithinScreen(*this, {1000, 800});
    // Called once here so the window opens showing the current page.
    refresh();
}

void ReportPreviewWindow::refresh()
{
    pageText_->setText(logic_.pageText());
    // With no pages the label is cleared, so no image from an earlier report stays visible.
    if (logic_.pageCount() == 0) {
        page_->clear();
        return;
    }
    // logicalDpiX is in dots per inch, and dividing by 25.4 gives dots per mm. Multiplying by the
    // zoom re-renders the page larger instead of stretching a bitmap.
    const double screenDotsPerMm = logicalDpiX() / 25.4;
    page_->setPixmap(QPixmap::fromImage(renderPage(logic_.Report, logic_.PageIndex, screenDotsPerMm * logic_.Zoom)));
    // Resizes the label to the new pixmap so the scroll area's scroll bars follow the zoom.
    page_->adjustSize();
}

bool ReportPreviewWindow::print()
{
    const PreparedReport& report = logic_.Report;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // With full page on, the painter's origin is the paper's corner, so the margins already
    // included in the item positions are not added a second time.
    printer.setFullPage(true);
    printer.setFromTo(1, logic_.pageCount());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Prints all pages by default; a range chosen in the dialog is clamped to 1..pageCount. For
    // example, 3..9 on a five-page report prints pages 3 to 5.
    int first = 1, last = logic_.pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    keepPdfPageBuffersInHeap();
    QPainter painter(&printer);
    // One PagePainter serves the whole run. printer.resolution() is in dots per inch, so dividing
    // by 25.4 gives dots per mm.
    PagePainter pages(painter, printer.resolution() / 25.4);
    for (int page = first; page <= last; ++page) {
        // The painter opens the first page itself, so newPage is called only between pages.
        if (page > first)
            printer.newPage();
        // Page numbers here count from 1, while report.pages counts from 0.
        pages.paint(report.pages[page - 1]);
    }
    return true;
}

void bindReportWindows(ModalDialogs& dialogs, ReportEngine& engine, QWidget* parent)
{
    bindDialog<ReportPreviewWindow>(dialogs, engine.Preview(), parent);
    bindDialog<ReportDesignerWindow>(dialogs, engine.Designer(), parent);
}

}  // namespace platform::report
