#pragma once

namespace app {

// What the settings dialog changes in the main window at once.
class SettingsShell {
public:
    virtual ~SettingsShell() = default;

    // The font sizes of the main window's grid styles (`big`) and of the entry fields (`bigDlg`):
    // 10 at 96 dpi and 12 at 120 dpi when set (other resolutions keep theirs), 8 when not set.
    virtual void applyFontSizes(bool big, bool bigDlg) = 0;
};

}  // namespace app
