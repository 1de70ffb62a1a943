#pragma once

#include "books/datamodule/StatusIcons.h"
#include "partners/CollectiveInvoice.h"
#include "partners/DunningLetters.h"
#include "partners/LetterPreview.h"
#include "partners/TForm35.h"
#include "partners/TRMStdInd.h"
#include "partners/items/LetterItemStates.h"
#include "partners/items/PartnerStatusIcons.h"
#include "platform/ui/Progress.h"

#include <memory>

namespace books {
class Context;
}

namespace partners {

class TDebitorenOP;

inline const QString kInzwischenGeaendertText =
    QStringLiteral("Diese Offenen Posten wurden inzwischen geändert und behalten ihren neuen Stand:");

// The letters printed from the debtors' open items, "Sammelrechnung" (`bRechnungClick`) and
// "Mahnung" (`bMahnungClick`): the report choice `TRMStdInd`, the fill of the work tables, the
// load of the template into the report component, the preview, and the recording of what was
// printed. A run changes nothing but its work tables until the letters go out: the first print or
// PDF export from the preview records the items' states and the debtors' icons in one transaction
// (a batch caller's PDF likewise). A template that fails, or a preview closed without output,
// changes no item.
class Letters {
public:
    enum class Outcome {
        Cancelled,        // "Report Einstellung" left without "OK"
        NothingToPrint,   // nothing chosen, nothing taken, or a database error (said)
        TemplateRefused,  // the standard template or the design could not be loaded (said)
        NotPrinted,       // the preview closed without output
        Printed,          // printed or exported, and recorded
    };

    Letters(books::Context& context, books::StatusIcons& icons);

    TRMStdInd& RMStdInd() { return rmStdInd_; }
    TForm35& VerzugsKosten() { return verzugsKosten_; }
    CollectiveInvoice& Invoice() { return invoice_; }
    DunningLetters& Dunning() { return dunning_; }
    LetterPreview& Preview() { return preview_; }

    // The debtor window's buttons: the debtors chosen in selection order, else its counted items.
    Outcome bRechnungClick(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs);
    Outcome bMahnungClick(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs);
    // Batch: the letters with the standard template written to a PDF file, then recorded.
    Outcome writePdf(LetterKind& kind, const std::vector<int>& debitorNrs, const std::vector<int>& opNrs,
                     const QString& path);

    // The filled letters laid out with the standard template or a design file; nullopt when it fails
    // (said).
    std::optional<platform::report::PreparedReport> layOut(const LetterKind& kind, const std::optional<QString>& design);

    // Sets the debtor window's hooks "Sammelrechnung" and "Mahnung"; after each run the window
    // starts over (unless the report choice was left) and reads its partners and items again.
    void install(TDebitorenOP& window);
    // Where long runs show their progress (silent until set).
    void setProgress(std::unique_ptr<platform::Progress> progress);

private:
    Outcome print(LetterKind& kind, const std::vector<int>& debitorNrs, const std::vector<int>& opNrs);
    std::optional<FilledLetters> fill(LetterKind& kind, const std::vector<int>& debitorNrs, const std::vector<int>& opNrs);
    // Records the printed letters; false when a database error left everything as it was (said).
    bool record(const LetterKind& kind, const FilledLetters& filled);

    books::Context& context_;
    books::StatusIcons& icons_;
    partners::PartnerStatusIcons partnerIcons_;
    partners::LetterItemStates states_;
    partners::LetterSender sender_;
    TRMStdInd rmStdInd_;
    TForm35 verzugsKosten_;
    CollectiveInvoice invoice_;
    DunningLetters dunning_;
    LetterPreview preview_;
    std::unique_ptr<platform::Progress> progress_ = std::make_unique<platform::SilentProgress>();
};

}  // namespace partners
