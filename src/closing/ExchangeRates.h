#pragma once

#include "closing/ExchangeRateBookings.h"
#include "closing/ExchangeRateTable.h"
#include "closing/Revaluation.h"

#include "platform/ui/Progress.h"

#include <QString>

#include <functional>
#include <memory>

namespace books {
class Context;
}

namespace closing {

// The two pages of the exchange rates in the main window.
enum class ExchangeRatePage { Kurs_Table, KursBuchungen };

// What the exchange-rate entries ask of the main window.
struct ExchangeRateShell {
    std::function<void(const QString&)> setStatusText;
    std::function<void(ExchangeRatePage)> showPage;
    std::function<void(const QString&)> setLastTS;
    std::function<void()> printClick;
};

// The exchange rates of the open bookkeeping: the rate page, the bookings page and the revaluation
// run, with the entries that show them.
class ExchangeRates {
public:
    ExchangeRates(books::Context& context, ExchangeRateShell shell);

    KursTablePage& KursTable() { return kursTable_; }
    KursBuchungenPage& KursBuchungen() { return kursBuchungen_; }
    Revaluation& RevaluationRun() { return revaluation_; }

    // Toolbar "Kurse": the rate page, read again.
    void sbKursClick();
    // "Reports" > "Wechselkurs-Tabelle": the rate page, then the print dispatch.
    void WechselkursTabelle2Click();
    // "Auswertungen" > "Wechselkursdifferenzen erstellen": the run, then the bookings page read again.
    void Wechselkursdifferenzenerstellen1Click();
    // The run and its page, then the print dispatch (bound to no entry).
    void Wechselkursdifferenzenerstellen2Click();

    // Forgets what the pages show, when the bookkeeping closes.
    void clear();

    // The progress of long runs (silent until the widgets give theirs).
    void setProgress(std::unique_ptr<platform::Progress> progress);

private:
    ExchangeRateShell shell_;
    std::unique_ptr<platform::Progress> progress_;
    KursTablePage kursTable_;
    KursBuchungenPage kursBuchungen_;
    Revaluation revaluation_;
};

}  // namespace closing
