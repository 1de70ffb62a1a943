#pragma once

#include "accounts/costs/CostListWindow.h"

namespace books {
class Context;
}

namespace accounts {

class TKostenVerteilungsErfassung;

inline const QString kKostenVerteilungsVerwaltungCaption = QStringLiteral("Kostenverteilungs-Verwaltung");

// "Kostenverteilungs-Verwaltung", modeless: the distribution keys and under each its lines; "Neu"
// and "Flex-Report". Keys are not deleted.
class TKostenVerteilungsVerwaltung : public CostListWindow {
public:
    TKostenVerteilungsVerwaltung(books::Context& context, TKostenVerteilungsErfassung& erfassung);

    // `KostenVerteilungs_Nr`, `Bezeichnung`, `GesamtMenge`, `BezugsGroesse`.
    std::shared_ptr<platform::grid::GridData> KostenVerteilung;
    // `ID`, `KostenStelle_Nr`, `KostenStelle`, `KostenTraeger_Nr`, `KostenTraeger`, `Menge`,
    // `KostenVerteilungs_Nr`.
    std::shared_ptr<platform::grid::GridData> KostenVerteilungLists;

    void KostenverteilungClick();
    void FormShow() override;
    // "Neu": the entry dialog modally; the list is read again after each saved key.
    void cxButton1Click();
    void FormClose() { endShowing(); }

private:
    void clear() override;

    books::Context& context_;
    TKostenVerteilungsErfassung& erfassung_;
};

}  // namespace accounts
