#include "app/Form1KontoPlanShell.h"

#include "app/TForm1.h"

namespace app {

QString Form1KontoPlanShell::LastTS() const
{
    return form_.LastTS;
}

void Form1KontoPlanShell::run(books::Command command)
{
    // A page whose command is not installed yet opens nothing.
    if (form_.hasCommand(command))
        form_.run(command);
}

void Form1KontoPlanShell::enableChartCommand()
{
    form_.Menus.setEnabled(MenuEntry::sbKontenrahmen, true);
}

}  // namespace app
