#pragma once

#include <QString>

#include <algorithm>
#include <iterator>
#include <functional>
#include <vector>

namespace posting {

// A sorted pick list whose items carry an object, as the engine's account and VAT pickers are:
// the item index is -1 (no item) or the position of the chosen item, and setting it runs the
// change handler whenever the index changes, whether a user or code sets it. Items are copies,
// so a chosen object stays valid until the list is filled again.
template <typename Object>
class Picker {
public:
    struct Item {
        QString text;
        Object object;
    };

    // Runs after every change of the item index.
    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    void clear()
    {
        items_.clear();
        setItemIndex(-1);
    }
    // Adds items and keeps the list sorted by text; items of equal text keep their order, so the
    // first one added is the one found by its text.
    void addItems(std::vector<Item> items)
    {
        setItemIndex(-1);
        items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
    }

    int count() const { return static_cast<int>(items_.size()); }
    const Item& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // The index of the first item with exactly this text, or -1.
    int IndexOf(const QString& text) const
    {
        const auto at = std::lower_bound(items_.begin(), items_.end(), text,
                                         [](const Item& item, const QString& t) { return item.text < t; });
        return at != items_.end() && at->text == text ? static_cast<int>(at - items_.begin()) : -1;
    }

    int ItemIndex() const { return index_; }
    void setItemIndex(int index)
    {
        if (index < -1 || index >= count())
            index = -1;
        if (index == index_)
            return;
        index_ = index;
        if (onChange_)
            onChange_();
    }
    // Chooses the item with this text; no item when the text is not in the list.
    void selectText(const QString& text) { setItemIndex(IndexOf(text)); }

    // The chosen item's text, or empty.
    QString Text() const { return index_ < 0 ? QString() : items_[static_cast<std::size_t>(index_)].text; }
    // The chosen item's object, or null.
    const Object* current() const { return index_ < 0 ? nullptr : &items_[static_cast<std::size_t>(index_)].object; }

private:
    std::vector<Item> items_;
    int index_ = -1;
    std::function<void()> onChange_;
};

}  // namespace posting
