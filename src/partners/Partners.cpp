#include "partners/Partners.h"

#include "books/Context.h"
#include "books/ShellHooks.h"

namespace partners {

Partners::Partners(books::Context& context, QStringList currencyCodes)
    : icons_(context.programFolder())
    , debiErfassung_(context, currencyCodes, icons_)
    , krediErfassung_(context, currencyCodes, icons_)
    , debitorenVerwaltung_(context, debiErfassung_)
    , kreditorenVerwaltung_(context, krediErfassung_)
    , zahlZielErfassung_(context)
    , zahlungszieleList_(context, zahlZielErfassung_)
{
}

void Partners::installCommands(books::ShellHooks& hooks)
{
    using books::Command;
    hooks.setCommand(Command::Debitorenverwaltung1Click, [this] { debitorenVerwaltung_.Debitorenverwaltung1Click(); });
    hooks.setCommand(Command::Kreditorenverwaltung1Click, [this] { kreditorenVerwaltung_.Kreditorenverwaltung1Click(); });
    hooks.setCommand(Command::Zahlungszieleverwaltung1Click, [this] { zahlungszieleList_.Zahlungszieleverwaltung1Click(); });
    hooks.registerWorkingWindow([this] { debitorenVerwaltung_.closeWindow(); });
    hooks.registerWorkingWindow([this] { kreditorenVerwaltung_.closeWindow(); });
}

void Partners::setAccountPickerRefill(const std::function<void()>& refill)
{
    debitorenVerwaltung_.setAccountPickerRefill(refill);
    kreditorenVerwaltung_.setAccountPickerRefill(refill);
}

}  // namespace partners

namespace partners {

void Partners::setDesktopShell(const std::function<platform::DesktopShell&()>& desktop)
{
    debitorenVerwaltung_.setDesktopShell(desktop);
    kreditorenVerwaltung_.setDesktopShell(desktop);
}

}  // namespace partners
