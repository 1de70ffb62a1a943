#pragma once

#include <QString>

#include <functional>

namespace platform {
class Prompts;
}

namespace platform::grid {

// The delete button of a grid's navigator. A click first asks the window's guard, which receives
// the button's index and may cancel the default action (it shows its own message then); then the
// confirmation "Datensatz löschen?"; only a "Ja" deletes the focused record.
class GridDeleteButton {
public:
    static constexpr int kButtonIndex = 8;
    static inline const QString kConfirmation = QStringLiteral("Datensatz löschen?");

    explicit GridDeleteButton(Prompts& prompts) : prompts_(prompts) {}

    // The window's handler: set `cancel` to keep the record.
    std::function<void(int buttonIndex, bool& cancel)> onButtonClick;
    // Deletes the focused record.
    std::function<void()> deleteRecord;

    // True when the record was deleted.
    bool click();

private:
    Prompts& prompts_;
};

}  // namespace platform::grid
