#pragma once

#include "platform/core/Money.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace posting {

// A currency edit: empty or an amount, an enabled flag, and a handler that runs whenever a user or
// code sets the value.
class AmountEdit {
public:
    void onChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    bool isEmpty() const { return !value_.has_value(); }
    // The value; 0 when empty.
    platform::Money Value() const { return value_.value_or(platform::Money()); }
    void setValue(platform::Money value) { assign(value); }
    void clear() { assign(std::nullopt); }

    bool Enabled = true;

private:
    void assign(std::optional<platform::Money> value)
    {
        value_ = value;
        if (onChange_)
            onChange_();
    }

    std::optional<platform::Money> value_;
    std::function<void()> onChange_;
};

// A text edit with the enabled flag and tab stop that the engine switches.
struct TextEdit {
    QString Text;
    bool Enabled = true;
    bool TabStop = true;
};

// A combo box with free text and a list of proposals.
struct TextCombo {
    QStringList Items;
    QString Text;
};

}  // namespace posting
