#pragma once

namespace books {
class ShellHooks;
}

namespace accounts {

class TKontoPositionen;

// "Konten" and "Kontopositionen" (Ctrl+K) show the ledger; "Kontopositionen" among the reports shows
// it with its report dialog ("Std-Report"). Closing a bookkeeping closes it.
void installLedgerCommands(books::ShellHooks& hooks, TKontoPositionen& ledger);

}  // namespace accounts
