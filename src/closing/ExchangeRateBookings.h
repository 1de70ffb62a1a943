#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace books {
class Context;
}
namespace platform::grid {
class GridData;
}

namespace closing {

// The bookings page `KursBuchungen` of the main window: the foreign-currency bookings of the
// posting engine ("Kursbuchung", by currency, the newest first) over the revaluation bookings
// ("KursDiffBuchung", the non-deductible VAT parts the journal marks so included). Read-only.
class KursBuchungenPage {
public:
    static inline const QString Caption6 = QStringLiteral("Wechselkursbuchungen");
    static inline const QString Caption7 = QStringLiteral("Wechselkursdifferenz-Buchungen");

    explicit KursBuchungenPage(books::Context& context);

    // The column keys of both grids, in the order the grids show them.
    static QStringList kursBuchungenColumns();
    static QStringList kursDiffBuchungenColumns();

    // `QryKursBuchungen` and `QryKursDiffBuchungen` as last read.
    std::shared_ptr<platform::grid::GridData> cxGrid6;
    std::shared_ptr<platform::grid::GridData> cxGrid7;

    // Reads both grids again; false after a database error (shown).
    bool read();

    // "Wechselkursdifferenzen Report": the grid's print preview (set by the page's widget).
    std::function<void()> printPreview;
    void cxButton16Click();

private:
    books::Context& context_;
};

}  // namespace closing
