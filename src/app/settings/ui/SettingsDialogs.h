#pragma once

class QWidget;

namespace app {

class Session;

// Binds "Einstellungen Buchhaltung" to its widget, shown modally over `parent`.
void bindSettingsDialogs(Session& session, QWidget* parent);

}  // namespace app
