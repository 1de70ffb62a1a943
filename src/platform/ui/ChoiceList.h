#pragma once

#include <functional>
#include <vector>

namespace platform {

// The items of a pick list and the one chosen: what a combo box whose items carry objects holds.
// `ItemIndex` is -1 while nothing is chosen. The logic class of a window fills it; its widget
// shows the items and sets the index.
template <typename Item>
struct ChoiceList {
    std::vector<Item> Items;
    int ItemIndex = -1;

    void clear()
    {
        Items.clear();
        ItemIndex = -1;
    }
    // The chosen item, or null.
    const Item* selected() const
    {
        return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? &Items[static_cast<std::size_t>(ItemIndex)]
                                                                            : nullptr;
    }
    // Chooses the first item that `matches`; nothing chosen when none does. Returns whether one was.
    bool selectFirst(const std::function<bool(const Item&)>& matches)
    {
        ItemIndex = -1;
        for (std::size_t i = 0; i < Items.size(); ++i) {
            if (matches(Items[i])) {
                ItemIndex = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
};

}  // namespace platform
