#pragma once

#include "closing/YearEndShell.h"

namespace app {

class Form1CreationShell;
class Session;

// The main window's side of the year-end commands: its start page, the template copy and name
// rules of the creation, the lifecycle that switches to the new period, the database choice.
closing::YearEndShell yearEndShell(Session& session, Form1CreationShell& creationShell);

// Installs "Neue Buchungsperiode", "Vergleichswerte Vorjahr aktualisieren" and "Vorjahressaldi importieren".
void installYearEndCommands(Session& session);

}  // namespace app
