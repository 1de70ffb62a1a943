#pragma once

#include "books/costs/CostInstanceWriter.h"

#include <QString>

#include <functional>

namespace books {
class Context;
}

namespace accounts {

inline const QString kKostenSTErfassungCaption = QStringLiteral("Kosteninstanz erfassen (Kostenstelle/ Kostenträger)");
inline const QString kKostenEingabenText = QStringLiteral("Bitte ergänzen Sie die Eingaben!");
inline const QString kKosteninstanzNrVergebenText =
    QStringLiteral("Diese Kosteninstanznummer existiert bereits, bitte wählen Sie eine andere!");
// Said after a save, with the type ("Kostenstelle" or "Kostenträger"), number and name.
inline const QString kKosteninstanzGespeichertText = QStringLiteral("%1 %2 %3 wurde gespeichert.");

// "Kosteninstanz erfassen (Kostenstelle/ Kostenträger)": one cost centre or cost object per
// "Speichern", which confirms the save and empties the inputs for the next one (the type stays).
class TKostenSTErfassung {
public:
    explicit TKostenSTErfassung(books::Context& context);

    int ceNr = 0;           // "Kosteninstanznummer"
    QString eName;          // "Bezeichnung"
    QString eBem;           // "Beschreibung"
    int rgST = 0;           // "Typ": 0 "Kostenstelle", 1 "Kostenträger"

    void FormShow();
    // "Speichern": true when the instance was written (then the cost lists are reloaded and the
    // inputs emptied).
    bool cxButton2Click();

    // Told after each saved instance (the list window reads its rows again).
    void setSaved(std::function<void()> saved) { saved_ = std::move(saved); }

private:
    books::Context& context_;
    books::CostInstanceWriter writer_;
    std::function<void()> saved_;
};

}  // namespace accounts
