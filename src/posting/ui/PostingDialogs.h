#pragma once

#include "platform/ui/ModalDialogs.h"

class QWidget;

namespace posting {

class TBuchungsErfassung;

// Binds the window "Buchungen erfassen" to its widget, shown modally over `parent`.
void bindPostingDialogs(platform::ModalDialogs& dialogs, TBuchungsErfassung& engine, QWidget* parent);

}  // namespace posting
