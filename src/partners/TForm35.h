#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace platform {
class Prompts;
}

namespace partners {

// "Verzugskosten": a rate of late-payment interest and a dunning fee, each taken only while its
// box is ticked. Nothing in the program opens it or reads its values yet.
class TForm35 {
public:
    static inline const QString Caption = QStringLiteral("Verzugskosten");

    explicit TForm35(platform::Prompts& prompts) : prompts_(prompts) {}

    // Controls.
    bool cZins = false;          // "Verzugszinsen"
    QString eZins;               // "Zinssatz"
    bool eZinsEnabled = false;
    bool cBetrag = false;        // "Mahnkosten"
    QString eBetrag;             // "Betrag"
    bool eBetragEnabled = false;
    bool Closed = false;

    // Results of "OK".
    double ActVerzugsZins = 0.0;
    platform::Money ActMahnKosten;

    void FormShow();
    void cZinsClick();
    void cBetragClick();
    // "OK": a ticked field must hold a number; an unticked one gives 0.
    void cxButton1Click();

private:
    platform::Prompts& prompts_;
};

}  // namespace partners
