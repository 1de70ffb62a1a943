#include "closing/TNewPhase.h"

#include "platform/ui/Prompts.h"

namespace closing {

TNewPhase::TNewPhase(platform::Prompts& prompts)
    : prompts_(prompts)
{
}

void TNewPhase::FormShow()
{
    cxTextEdit2.clear();
    cxTextEdit1.clear();
    cxDateEdit1 = QDate();
    cxDateEdit2 = QDate();
    NewPeriodExit = true;
    Closed = false;
}

void TNewPhase::cxButton1Click()
{
    const auto refuse = [this](const QString& text) { prompts_.message(text, platform::MessageKind::Warning); };
    if (!cxDateEdit1.isValid() || !cxDateEdit2.isValid() || !cxDateEdit3.isValid() || cxTextEdit1.trimmed().isEmpty()
        || cxTextEdit2.trimmed().isEmpty()) {
        refuse(IncompleteMessage);
        return;
    }
    if (cxDateEdit2 < cxDateEdit1) {
        refuse(EndBeforeStartMessage);
        return;
    }
    if (cxDateEdit3 < cxDateEdit1 || cxDateEdit3 > cxDateEdit2) {
        refuse(OpeningOutsideMessage);
        return;
    }
    NewPeriodExit = false;
    Closed = true;
}

NewPhaseValues TNewPhase::values() const
{
    return {cxTextEdit2.trimmed(), cxTextEdit1.trimmed(), cxDateEdit1, cxDateEdit2, cxDateEdit3};
}

}  // namespace closing
