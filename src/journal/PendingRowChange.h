#pragma once

#include <QString>

namespace journal {

class TBookingStapel;

inline const QString kAendernOffenText =
    QStringLiteral("Bitte ändern Sie die rückgängig gemachte Buchung oder klicken Sie auf Speichern!");
inline const QString kBuchungWaehlenText = QStringLiteral("Bitte wählen Sie eine Buchung!");
inline const QString kBuchungLoeschenText = QStringLiteral("Wollen Sie die Buchung wirklich löschen?");

// The batch window's commands on the focused pending row: "Buchung ändern" takes it back into
// the entry line (change mode: the grid and the other commands rest until "Speichern" stores it
// or "Reset" leaves it as it was), "Löschen" deletes it with its cost booking after a question.
// Deleting the last row starts a new series, as opening the window does.
class PendingRowChange {
public:
    explicit PendingRowChange(TBookingStapel& stapel) : stapel_(stapel) {}

    void cxButton2Click();     // "Buchung ändern", Ctrl+R
    void bResetUndoClick();    // "Reset"
    void bDelClick();          // "Löschen"

private:
    TBookingStapel& stapel_;
};

}  // namespace journal
