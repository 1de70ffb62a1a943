#include "accounts/ledger/LedgerCommands.h"

#include "accounts/ledger/TKontoPositionen.h"

#include "books/ShellHooks.h"

namespace accounts {

void installLedgerCommands(books::ShellHooks& hooks, TKontoPositionen& ledger, std::function<void()> printClick)
{
    using books::Command;
    hooks.setCommand(Command::sbKontoClick, [&ledger] { ledger.sbKontoClick(); });
    hooks.setCommand(Command::Kontopositionen2Click, [&ledger, printClick = std::move(printClick)] {
        ledger.sbKontoClick();
        if (printClick)
            printClick();
    });
    hooks.registerWorkingWindow([&ledger] { ledger.closeWindow(); });
}

}  // namespace accounts
