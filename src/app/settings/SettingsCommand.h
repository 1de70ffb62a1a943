#pragma once

namespace app {

class Session;

// The main window's command "Einstellungen" > "Aktuelle Buchhaltung": the settings dialog, modally.
void installSettingsCommand(Session& session);

}  // namespace app
