#pragma once

#include "platform/report/ReportPreview.h"

#include <QString>

#include <functional>

namespace partners {

// The preview of a letter run: the report engine's preview of the laid-out letters, and what
// happens when they go out. Printing or exporting the PDF runs `OutputDone`, by which the run
// records its letters; the preview alone records nothing, and says so (`Hinweis`).
class LetterPreview {
public:
    explicit LetterPreview(platform::Prompts& prompts) : Preview(prompts) {}

    platform::report::ReportPreview Preview;   // pages, navigation, zoom, the PDF file
    std::function<void()> OutputDone;
    // Shown above the pages: that only printing or the PDF sends the letters.
    QString Hinweis;

    // "PDF exportieren": asks for the file and writes it; false when cancelled or not written.
    bool PdfExportClick()
    {
        if (!Preview.PdfExportClick())
            return false;
        outputDone();
        return true;
    }
    // The window printed the pages.
    void printed() { outputDone(); }

private:
    void outputDone()
    {
        if (OutputDone)
            OutputDone();
    }
};

}  // namespace partners
