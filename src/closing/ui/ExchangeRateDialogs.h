#pragma once

class QWidget;

namespace closing {

class ExchangeRates;

// Gives the revaluation run the progress dialog of the program.
void bindExchangeRateDialogs(ExchangeRates& rates, QWidget* parent);

}  // namespace closing
