#pragma once

#include "accounts/costs/CostListWindow.h"
#include "books/costs/CostInstanceWriter.h"

#include <QString>

#include <functional>
#include <memory>

namespace books {
class Context;
}

namespace accounts {

class TKostenSTErfassung;

inline const QString kKostenSTVerwaltungCaption = QStringLiteral("Kostenstellen und Kostenträger");
inline const QString kKostenstelleWaehlenText = QStringLiteral("Bitte wählen Sie eine Kostenstelle!");
inline const QString kKostenstellePositionenText =
    QStringLiteral("Diese Kostenstelle enthält schon Positionen, darf also nicht gelöscht werden!");
inline const QString kKostenstelleVerteilungText =
    QStringLiteral("Diese Kostenstelle wird in einer Kostenverteilung verwendet, darf also nicht gelöscht werden!");
inline const QString kKostenstelleLoeschenFrage = QStringLiteral("Wollen Sie die Kostenstelle wirklich löschen?");

// "Kostenstellen und Kostenträger", modeless: the cost instances in `KS_Nr` order and under each
// its postings of saved bookings (`Stapel` 0), read only; "Neu", "Flex-Report" and the delete.
class TKostenSTVerwaltung : public CostListWindow {
public:
    TKostenSTVerwaltung(books::Context& context, TKostenSTErfassung& erfassung);

    // `KS_Nr`, `KS_Name`, `Bemerkung`, `ST`.
    std::shared_ptr<platform::grid::GridData> KostenST;
    // `QryKostenSTPositions`: `ID`, `Kosten_ST_Nr`, `KBuchung_Nr`, `BelegDatum`, `KostenArt_Nr`,
    // `Betrag`, `Stapel`.
    std::shared_ptr<platform::grid::GridData> KostenSTPositions;
    int FocusedRow = -1;

    // The menu entry (Ctrl+S): reads the rows and shows the window, or raises it.
    void KostenstellenClick();
    void FormShow() override;
    // "Neu": the entry dialog modally; the list is read again after each save.
    void cxButton1Click();
    // "Kostenstelle löschen": true when the focused instance was deleted.
    bool cxButton3Click();
    void FormClose();

private:
    void clear() override;
    bool refuse(const QString& text);

    books::Context& context_;
    TKostenSTErfassung& erfassung_;
    books::CostInstanceWriter writer_;
};

}  // namespace accounts
