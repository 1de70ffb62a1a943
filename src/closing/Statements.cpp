/*
 * Owns one of each statement dialog and page and wires them to a shared context and views object.
 * It turns the page buttons into modal period dialogs followed by the print callback. Each click
 * prepares its dialog with FormShow, shows it modally and calls printClick_ only when the dialog's
 * OK has cleared ExitDlg.
 */
#include "closing/Statements.h"

#include "books/Context.h"
#include "platform/ui/ModalDialogs.h"

namespace closing {

// Members are initialised in header declaration order. views_ comes before the queries and
// reports_, reports_ before the two VAT statements, and mwStDAErfassung_ before vatCodes_, so each
// receives an object that is already built.
Statements::Statements(books::Context& context, StatementShell shell, std::function<void()> printClick)
    : context_(context)
    , views_(context, shell)
    , erQuery_(context, views_)
    , bilanzQuery_(context, views_)
    , saldenQuery_(context, views_)
    , reports_(context, views_)
    , monthly_(context)
    , mwStEffektiv_(context, reports_)
    , mwStSaldo_(context, reports_)
    , mwStDAErfassung_(context)
    , vatCodes_(context, shell, mwStDAErfassung_)
    , printClick_(std::move(printClick))
{
}

void Statements::bBilanzQueryClick()
{
    bilanzQuery_.FormShow();
    context_.dialogs().showModal(bilanzQuery_);
    if (bilanzQuery_.ExitDlg)
        return;
    // The chart field is set before printClick_ runs: "SummeBasisMonat" for a ranged balance
    // sheet, otherwise "Saldo".
    views_.ChartField = views_.State.BilanzRanged ? QStringLiteral("SummeBasisMonat") : QStringLiteral("Saldo");
    printClick_();
}

void Statements::bERQueryClick()
{
    erQuery_.Caption = QStringLiteral("Erfolgsrechnung");
    // BWA is cleared before FormShow so that the shared dialog skips loading the layout templates.
    erQuery_.BWA = false;
    erQuery_.FormShow();
    context_.dialogs().showModal(erQuery_);
    if (!erQuery_.ExitDlg)
        printClick_();
}

void Statements::printBilanzPage()
{
    // Only ERReport "b" prints straight from the last balance query. Any other value reruns the
    // dialog, whose OK path ends in printClick_.
    if (views_.State.ERReport != QLatin1String("b")) {
        bBilanzQueryClick();
        return;
    }
    reports_.printBilanz(bilanzQuery_);
}

}  // namespace closing
