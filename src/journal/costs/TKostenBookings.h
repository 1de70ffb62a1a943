#pragma once

#include "journal/costs/CostBookingStore.h"

#include <QString>

#include <functional>
#include <vector>

namespace books {
class Context;
}

namespace journal {

inline const QString kKostenbuchungLoeschenText = QStringLiteral("Wollen Sie die Kostenbuchung wirklich löschen?");

// "Kostenbuchungen": the posted cost bookings (`Stapel` = 0) with their lines, a delete that
// asks first and takes the lines and cost postings with the header, and a grid print. Shown
// modeless from the menu "Kostenstellen" and the toolbar.
class TKostenBookings {
public:
    static inline const QString Caption = QStringLiteral("Kostenbuchungen");

    explicit TKostenBookings(books::Context& context);

    // The master rows (`QryKostenBuchung`) and every line of them, read by `FormShow`.
    std::vector<KostenBuchungRow> Headers;
    std::vector<KostenPositionRow> Lines;
    int FocusedRow = -1;
    // Counts every read, so the window reloads its grid only when the rows changed.
    int RowsRevision = 0;

    // The menu's and toolbar's "Kostenbuchungen": reads the rows and shows the window.
    void KostenbuchungenClick();
    // How the widget shows and closes the modeless window; tests leave them empty.
    void setWindow(std::function<void()> show, std::function<void()> close)
    {
        showWindow_ = std::move(show);
        closeWindow_ = std::move(close);
    }
    // Closing the bookkeeping closes the window.
    void closeWindow();
    void FormShow();
    void cxButton1Click();                 // "Kostenbuchung löschen"

private:
    books::Context& context_;
    CostBookingStore store_;
    std::function<void()> showWindow_;
    std::function<void()> closeWindow_;
};

}  // namespace journal
