#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TypedChoice.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace platform {

// How a pick list keeps its items: in the order they were added, or sorted by text (then the
// first item added of equal texts is the one found by its text).
enum class ItemOrder { AsAdded, ByText };

// A pick list whose items carry an object, as a combo box of accounts or VAT codes: the item index
// is -1 (no item) or the position of the chosen item, and a change of the index runs the change
// handler. Items are copies, so a chosen object stays valid until the list is filled again.
//
//     Picker<TKontoInfo> konten;
//     konten.addItems({{"1020 Bank", bank}, {"1000 Kasse", kasse}});
//     konten.selectText("1000 Kasse");          // ItemIndex() == 1, current() == &kasse
template <typename Object, ItemOrder Order = ItemOrder::AsAdded>
class Picker : public Control {
public:
    // `text` is what code selects and reads back; the list shows `label` where one is given
    // (a VAT code with its description), else the text.
    struct Item {
        QString text;
        Object object;
        QString label = {};
    };

    void clear()
    {
        setItemIndex(-1);
        items_.clear();
    }
    // Adds items behind the ones there (or into their sorted place); nothing is chosen after.
    void addItems(std::vector<Item> items)
    {
        setItemIndex(-1);
        items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        if constexpr (Order == ItemOrder::ByText)
            std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
    }

    // Fills the list anew, keeping the chosen item where the new list has one that is the same
    // (`same(chosen, candidate)`: the same account number): it stays chosen, now as the new item
    // (a renamed account shows its new name), and the change handler does not run. Where the new
    // list has none, nothing is chosen and the handler runs.
    //
    //     konten.replaceItems(fresh, [](const TKonto& a, const TKonto& b) { return a.Konto_Nr == b.Konto_Nr; });
    template <typename Same>
    void replaceItems(std::vector<Item> items, Same same)
    {
        std::optional<Object> chosen;
        if (index_ >= 0)
            chosen = items_[static_cast<std::size_t>(index_)].object;
        items_ = std::move(items);
        if constexpr (Order == ItemOrder::ByText)
            std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
        if (!chosen)
            return;
        const auto at = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return same(*chosen, item.object); });
        if (at != items_.end()) {
            index_ = static_cast<int>(at - items_.begin());
            return;
        }
        index_ = -1;
        changed();
    }

    int count() const { return static_cast<int>(items_.size()); }
    const Item& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    QStringList texts() const
    {
        QStringList texts;
        for (const Item& item : items_)
            texts << item.text;
        return texts;
    }

    // What the list shows of each item.
    QStringList labels() const
    {
        QStringList labels;
        for (const Item& item : items_)
            labels << (item.label.isEmpty() ? item.text : item.label);
        return labels;
    }

    // The index of the first item with exactly this text, or -1.
    int IndexOf(const QString& text) const
    {
        if constexpr (Order == ItemOrder::ByText) {
            const auto at = std::lower_bound(items_.begin(), items_.end(), text,
                                             [](const Item& item, const QString& t) { return item.text < t; });
            return at != items_.end() && at->text == text ? static_cast<int>(at - items_.begin()) : -1;
        } else {
            const auto at = std::find_if(items_.begin(), items_.end(), [&text](const Item& item) { return item.text == text; });
            return at != items_.end() ? static_cast<int>(at - items_.begin()) : -1;
        }
    }

    // The item that typing `typed` into the list chooses (typedChoice over texts and labels), or -1.
    int IndexOfTyped(const QString& typed) const { return typedChoice(labels(), texts(), typed); }

    int ItemIndex() const { return index_; }
    // An index outside the list chooses nothing.
    void setItemIndex(int index)
    {
        if (index < -1 || index >= count())
            index = -1;
        if (index == index_)
            return;
        index_ = index;
        changed();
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
};

}  // namespace platform
