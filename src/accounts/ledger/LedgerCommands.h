#pragma once

#include <functional>

namespace books {
class ShellHooks;
}

namespace accounts {

class TKontoPositionen;

// "Konten" and "Kontopositionen" (Ctrl+K) show the ledger; "Kontopositionen" among the reports shows
// it, then runs the main window's print dispatch (`printClick`). Closing a bookkeeping closes it.
void installLedgerCommands(books::ShellHooks& hooks, TKontoPositionen& ledger, std::function<void()> printClick);

}  // namespace accounts
