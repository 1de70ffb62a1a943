#pragma once

#include "app/MainMenu.h"
#include "platform/core/ProgramFolder.h"

#include <QIcon>

namespace app {

// The icon of a toolbar button: a file of the program folder's "Icons" (copied there by the
// build from a free icon set); a null icon for an entry without one.
QIcon toolbarIcon(const platform::ProgramFolder& folder, MenuEntry entry);

// The program's window icon "Brevalo.png", drawn by the build.
QIcon programIcon(const platform::ProgramFolder& folder);

}  // namespace app
