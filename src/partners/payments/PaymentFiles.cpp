/*
 * Owns the three payment-file handlers, all built on one context, and binds the menu commands to
 * them.
 */
#include "partners/payments/PaymentFiles.h"

#include "books/ShellHooks.h"

namespace partners::payments {

PaymentFiles::PaymentFiles(books::Context& context)
    : zahlungsListe_(context)
    , statusReport_(context)
    , esrImport_(context)
{
}

void PaymentFiles::installCommands(books::ShellHooks& hooks)
{
    using books::Command;
    // The lambdas capture this, so PaymentFiles must outlive any use of these commands by the
    // hooks.
    hooks.setCommand(Command::mZahlBuchungenCreditTransferClick,
                     [this] { zahlungsListe_.mZahlBuchungenCreditTransferClick(); });
    hooks.setCommand(Command::mStatusReportClick, [this] { statusReport_.mStatusReportClick(); });
    hooks.setCommand(Command::mESRImportClick, [this] { esrImport_.mESRImportClick(); });
}

void PaymentFiles::setDesktopShell(const std::function<platform::DesktopShell&()>& desktop)
{
    // Only the credit-transfer list receives the desktop shell.
    zahlungsListe_.setDesktopShell(desktop);
}

}  // namespace partners::payments
