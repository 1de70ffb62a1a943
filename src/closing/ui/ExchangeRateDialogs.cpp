/*
 * Gives the revaluation run a Qt progress object parented to the given widget.
 */
#include "closing/ui/ExchangeRateDialogs.h"

#include "closing/ExchangeRates.h"
#include "platform/ui/QtProgress.h"

namespace closing {

void bindExchangeRateDialogs(ExchangeRates& rates, QWidget* parent)
{
    rates.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace closing
