/*
 * Owns one instance of each partner window and wires them together. The constructor builds them in
 * member declaration order, so the status icons and the merged-payment poster exist before the
 * windows that take them, and each entry dialog exists before the list that edits through it.
 * installCommands then gives the shell the menu commands and the close hooks, and the two setters
 * pass shared callbacks on to the windows that need them.
 */
#include "partners/Partners.h"

#include "books/Context.h"
#include "books/ShellHooks.h"

namespace partners {

// Construction follows the member order in the header, not this list. Reordering the members would
// hand windows references to objects not yet built.
Partners::Partners(books::Context& context, QStringList currencyCodes)
    : icons_(context.programFolder())
    , mergedPayments_(context, icons_)
    , debiErfassung_(context, currencyCodes, icons_)
    , krediErfassung_(context, currencyCodes, icons_)
    , debitorenVerwaltung_(context, debiErfassung_)
    , kreditorenVerwaltung_(context, krediErfassung_)
    , zahlZielErfassung_(context)
    , zahlungszieleList_(context, zahlZielErfassung_)
    , debitorenOP_(context, icons_)
    , kreditorenOP_(context, icons_)
    , letters_(context, icons_)
{
    // Both open-item windows post merged payments through the one poster, which is declared before
    // them and so outlives them.
    debitorenOP_.setMergedPaymentPosting(mergedPayments_);
    kreditorenOP_.setMergedPaymentPosting(mergedPayments_);
}

void Partners::installCommands(books::ShellHooks& hooks)
{
    using books::Command;
    hooks.setCommand(Command::Debitorenverwaltung1Click, [this] { debitorenVerwaltung_.Debitorenverwaltung1Click(); });
    hooks.setCommand(Command::Kreditorenverwaltung1Click, [this] { kreditorenVerwaltung_.Kreditorenverwaltung1Click(); });
    hooks.setCommand(Command::Zahlungszieleverwaltung1Click, [this] { zahlungszieleList_.Zahlungszieleverwaltung1Click(); });
    // Each list and open-item window registers its closeWindow so that the shell can close it with
    // the bookkeeping. The payment-terms list shows modally and registers none.
    hooks.registerWorkingWindow([this] { debitorenVerwaltung_.closeWindow(); });
    hooks.registerWorkingWindow([this] { kreditorenVerwaltung_.closeWindow(); });
    hooks.setCommand(Command::sbDebitorenClick, [this] { debitorenOP_.sbDebitorenClick(); });
    hooks.setCommand(Command::sbKreditorenClick, [this] { kreditorenOP_.sbKreditorenClick(); });
    hooks.registerWorkingWindow([this] { debitorenOP_.closeWindow(); });
    hooks.registerWorkingWindow([this] { kreditorenOP_.closeWindow(); });
}

void Partners::setBookingDialogShowing(const std::function<bool()>& showing)
{
    debitorenOP_.setBookingDialogShowing(showing);
    kreditorenOP_.setBookingDialogShowing(showing);
}

}  // namespace partners

namespace partners {

// The getter is passed on without being called, so the desktop can be set later and is looked up
// at each mail click.
void Partners::setDesktopShell(const std::function<platform::DesktopShell&()>& desktop)
{
    debitorenVerwaltung_.setDesktopShell(desktop);
    kreditorenVerwaltung_.setDesktopShell(desktop);
}

}  // namespace partners
