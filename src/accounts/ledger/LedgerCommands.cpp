#include "accounts/ledger/LedgerCommands.h"

#include "accounts/ledger/TKontoPositionen.h"

#include "books/ShellHooks.h"

namespace accounts {

void installLedgerCommands(books::ShellHooks& hooks, TKontoPositionen& ledger)
{
    using books::Command;
    hooks.setCommand(Command::sbKontoClick, [&ledger] { ledger.sbKontoClick(); });
    // The main window's print would print its own page, not the ledger: the entry prints the
    // ledger's own report.
    hooks.setCommand(Command::Kontopositionen2Click, [&ledger] {
        ledger.sbKontoClick();
        ledger.cxButtonRepClick();
    });
    hooks.registerWorkingWindow([&ledger] { ledger.closeWindow(); });
}

}  // namespace accounts
