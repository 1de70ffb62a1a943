#pragma once

#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"

#include <QString>

namespace platform {
class Prompts;
}

namespace accounts {

inline const QString kAbschreibungVCaption = QStringLiteral("Abschreibung Verkaufsjahr");

// Asks the depreciation of the sale year and the sale price during a disposal.
class TAbschreibungV {
public:
    explicit TAbschreibungV(platform::Prompts& prompts);

    QString eVerkaufsjahr;                             // "Verkaufsjahr", read-only
    platform::AmountEdit ceAbschreibungVerkaufsjahr;   // "Abschreibung im Verkaufsjahr"
    platform::AmountEdit ceVerkaufspreis;              // "Verkaufspreis"

    // Set by the caller; read back after the dialog closed.
    QString Verkaufsjahr;
    bool ExitDlg = true;                               // true unless confirmed
    platform::Money AbschreibungVerkaufsjahr;
    platform::Money Verkaufspreis;

    void FormShow();
    // "Ok": true when the values were accepted and the dialog closes.
    bool bOkClick();

private:
    platform::Prompts& prompts_;
};

}  // namespace accounts
