/*
 * Drives the report-choice dialog. Choosing Design enables the file field, and the browse button
 * fills that field from the program folder's report folder. "OK" then either refuses an empty file
 * or sets the results and clears Exit.
 */
#include "partners/TRMStdInd.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/Prompts.h"

namespace partners {

TRMStdInd::TRMStdInd(platform::Prompts& prompts, const platform::ProgramFolder& programFolder)
    : prompts_(prompts)
    , fieldMessages_(prompts)
    , programFolder_(programFolder)
{
}

// Every show resets results and controls, so a file or choice from an earlier run does not carry
// over.
void TRMStdInd::FormShow()
{
    Ind = false;
    Exit = true;
    Closed = false;
    DesignDatei.clear();
    beDesignDatei.clear();
    rgReport = Standard;
    beDesignDateiEnabled = false;
}

void TRMStdInd::rgReportPropertiesEditValueChanged()
{
    beDesignDateiEnabled = rgReport == Design;
}

void TRMStdInd::beDesignDateiPropertiesButtonClick()
{
    // A cancelled file dialog leaves the field as it was.
    if (const auto file = prompts_.openFile(OpenDialogTitle, programFolder_.filePath(QStringLiteral("Individual Reports")),
                                            OpenDialogFilter))
        beDesignDatei = *file;
}

void TRMStdInd::bOKClick()
{
    if (rgReport == Design) {
        // Whitespace alone counts as empty, yet the untrimmed text is what becomes DesignDatei.
        if (beDesignDatei.trimmed().isEmpty()) {
            fieldMessages_.about(QStringLiteral("beDesignDatei"), kDesignDateiText);
            return;
        }
        Ind = true;
        DesignDatei = beDesignDatei;
    } else {
        // DesignDatei is left untouched here.
        Ind = false;
    }
    Exit = false;
    Closed = true;
}

}  // namespace partners
