#pragma once

class QCoreApplication;

namespace platform::grid {

// Qt's own dialogs (file choice, print preview, message buttons) in German: loads
// "qtbase_de.qm" from Qt's translations folder. Returns whether it was found and installed.
bool installGermanQtTranslations(QCoreApplication& application);

}  // namespace platform::grid
