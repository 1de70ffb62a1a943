#pragma once

#include <QString>

namespace app {

// The one name of the program, in the window's caption, the about box and the README.
inline const QString kProductName = QStringLiteral("Brevalo 2015");
inline const QString kProductCaption = QStringLiteral("Brevalo 2015 Version 1.5");

}  // namespace app
