#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>

namespace platform {
class Prompts;
}

namespace platform::report {

// The preview window as a logic object: the pages of one report, the page shown and the zoom;
// "PDF exportieren" asks for a file and writes it. The widget draws the pages and prints.
class ReportPreview {
public:
    explicit ReportPreview(Prompts& prompts) : prompts_(prompts) {}

    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;

    QString Caption;
    PreparedReport Report;
    int PageIndex = 0;
    double Zoom = 1.0;

    void show(PreparedReport report);

    int pageCount() const { return static_cast<int>(Report.pages.size()); }
    // "Seite 2 von 5"
    QString pageText() const;
    void FirstPageClick() { PageIndex = 0; }
    void PriorPageClick();
    void NextPageClick();
    void LastPageClick();
    void ZoomInClick();
    void ZoomOutClick();
    // Asks for the file and writes the PDF; false when cancelled or it could not be written (said).
    bool PdfExportClick();

private:
    Prompts& prompts_;
};

}  // namespace platform::report
