/*
 * Wires the rate page, the bookings page and the revaluation run to the main window callbacks in
 * ExchangeRateShell. The run holds a reference to the current progress object, so setProgress
 * hands it the new one right after replacing the old.
 */
#include "closing/ExchangeRates.h"

#include "closing/StatementViews.h"

namespace closing {

// Members start in declaration order, so progress_ exists before revaluation_ takes a reference to
// it.
ExchangeRates::ExchangeRates(books::Context& context, ExchangeRateShell shell)
    : shell_(std::move(shell))
    , progress_(std::make_unique<platform::SilentProgress>())
    , kursTable_(context)
    , kursBuchungen_(context)
    , revaluation_(context, *progress_)
{
}

void ExchangeRates::setProgress(std::unique_ptr<platform::Progress> progress)
{
    progress_ = std::move(progress);
    revaluation_.setProgress(*progress_);
}

void ExchangeRates::clear()
{
    kursTable_.Course.clear();
    kursTable_.FocusedRow = -1;
    kursBuchungen_.cxGrid6.reset();
    kursBuchungen_.cxGrid7.reset();
}

void ExchangeRates::sbKursClick()
{
    shell_.setStatusText(StatementViews::StatusLine);
    kursTable_.readCourse();
    shell_.setLastTS(QStringLiteral("Kurs_Table"));
    shell_.showPage(ExchangeRatePage::Kurs_Table);
}

void ExchangeRates::WechselkursTabelle2Click()
{
    sbKursClick();
    shell_.printClick();
}

void ExchangeRates::Wechselkursdifferenzenerstellen1Click()
{
    revaluation_.Wechselkursdifferenzenerstellen();
    // The bookings page is reread after the run, before it is shown.
    kursBuchungen_.read();
    shell_.showPage(ExchangeRatePage::KursBuchungen);
}

void ExchangeRates::Wechselkursdifferenzenerstellen2Click()
{
    Wechselkursdifferenzenerstellen1Click();
    shell_.printClick();
}

}  // namespace closing
