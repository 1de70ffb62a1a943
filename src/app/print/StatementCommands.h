#pragma once

#include "closing/StatementViews.h"

namespace app {

class Session;

// The main window's side of the statements: how they switch its pages and status line.
closing::StatementShell statementShell(Session& session);

// Installs the statement entries of "Auswertungen" and "Reports" and the statement branches of
// the print dispatch.
void installStatementCommands(Session& session);

}  // namespace app
