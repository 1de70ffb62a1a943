#pragma once

class QWidget;

namespace app {

class Session;

// Binds the shell's dialogs (login, server database chooser, administrator password, about box)
// to their widgets, shown modally over `parent`.
void bindShellDialogs(Session& session, QWidget* parent);

}  // namespace app
