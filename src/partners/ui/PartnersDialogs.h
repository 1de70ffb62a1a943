#pragma once

class QWidget;

namespace platform {
class DesktopShell;
class ModalDialogs;
}
namespace platform::grid {
class GridTexts;
}

namespace partners {

class Partners;

// Binds the entry dialogs and the terms' dialogs to their widgets and gives both lists their
// modeless windows.
void bindPartnersDialogs(platform::ModalDialogs& dialogs, Partners& partners, const platform::grid::GridTexts& texts,
                         QWidget* parent);

}  // namespace partners
