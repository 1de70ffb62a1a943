#pragma once

#include "books/ChartType.h"

#include <QDate>

namespace platform {
class Prompts;
}

namespace books {
class TDataModule1;
}

namespace app {

// Switches the VAT codes of a chart type to their new rate and accounts once the valid-from
// date ("dd.MM.yyyy") has come, and says so once. A row whose date cannot be read is reported
// and left as it is; the others are still switched. Returns the number of rows switched.
int activateNewVatRates(books::TDataModule1& dataModule, platform::Prompts& prompts, books::ChartType chartType,
                        const QDate& today);

}  // namespace app
