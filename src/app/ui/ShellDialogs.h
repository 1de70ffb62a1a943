#pragma once

class QWidget;

namespace app {

class Session;

// Binds the shell's dialogs (login, server database chooser, administrator password, about box)
// to their widgets, shown modally over `parent`.
void bindShellDialogs(Session& session, QWidget* parent);

// Binds every dialog of the program: the shell's and each subsystem's, through the one call that
// each subsystem's ui offers.
void bindAllDialogs(Session& session, QWidget* parent);

}  // namespace app
