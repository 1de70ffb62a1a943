#pragma once

class QWidget;

namespace app {

class Session;

// Binds "Neue Buchhaltung" and "Einstellungen Buchhaltung" to their widgets, shown modally over `parent`.
void bindCreationDialogs(Session& session, QWidget* parent);

}  // namespace app
