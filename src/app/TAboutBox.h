#pragma once

#include "app/ProductName.h"

#include <QString>

namespace app {

// The information dialog "Info ". A window of the program is a logic class like this one:
// its control values are typed members named after the controls, its handlers are methods
// with the handler names, and it talks to the user only through platform::Prompts. Its Qt
// widget (app/ui/AboutBoxDialog) shows the members and passes clicks through; tests drive the
// logic class directly.
class TAboutBox {
public:
    static inline const QString Caption = QStringLiteral("Info ");

    // Labels of the dialog.
    QString lEdition = kProductCaption;
    QString lLegalNotice = QStringLiteral(
        "Doppelte Buchhaltung für kleine Unternehmen in der Schweiz.\n"
        "Alle Rechte vorbehalten.");
    QString lContact = QStringLiteral("Brevalo Software, Zürich");
    QString lMail = QStringLiteral("support@brevalo.example");
    QString lWeb = QStringLiteral("https://www.brevalo.example");

    // True while the dialog shows; "OK" clears it.
    bool ExitDlg = true;

    void FormShow() { ExitDlg = true; }
    void cxButton1Click() { ExitDlg = false; }
};

}  // namespace app
