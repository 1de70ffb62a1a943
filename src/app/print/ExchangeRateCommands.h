#pragma once

#include "closing/ExchangeRates.h"

namespace app {

class Session;

// The main window's side of the exchange rates: its pages, status line, `LastTS` and dispatch.
closing::ExchangeRateShell exchangeRateShell(Session& session);

// Installs the exchange-rate entries, "Rundungsdifferenzen ausgleichen", and the grid prints of
// the two exchange-rate pages in the print dispatch.
void installExchangeRateCommands(Session& session);

}  // namespace app
