#pragma once

class QWidget;

namespace platform {
class DesktopShell;
class ModalDialogs;
}
namespace platform::grid {
class GridLayouts;
class GridTexts;
}

namespace partners {

class Partners;

// Binds the entry dialogs and the terms' dialogs to their widgets and gives both lists and both
// open-item windows their modeless windows.
void bindPartnersDialogs(platform::ModalDialogs& dialogs, Partners& partners, platform::grid::GridLayouts& layouts,
                         const platform::grid::GridTexts& texts, QWidget* parent);

}  // namespace partners
