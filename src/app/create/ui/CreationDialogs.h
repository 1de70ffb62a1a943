#pragma once

class QWidget;

namespace app {

class Session;

// Binds "Neue Buchhaltung" to its widget, shown modally over `parent`.
void bindCreationDialogs(Session& session, QWidget* parent);

}  // namespace app
