#pragma once

#include "platform/core/ProgramFolder.h"

#include <QString>

namespace app {

class Session;

// Installs the print dispatch ("Report drucken") and the designer entries of "Reports" ›
// "Report-Designer", each on its fixed user design in "Individual Reports".
void installPrintCommands(Session& session);

// The fixed user design of a kind: "Individual Reports/<kind>/<file>" in the program folder.
QString userDesignPath(const platform::ProgramFolder& folder, const QString& kind, const QString& fileName);

}  // namespace app
