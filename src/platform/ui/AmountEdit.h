#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Control.h"

#include <QString>

#include <optional>

namespace platform {

// An amount input: empty, an amount, or a text that is no amount. A text that cannot be read is
// kept as typed and reported by `isValid()`, never taken as 0 or cleared; the window shows
// `InvalidMessage` for it.
//
//     edit.setText("1'234.50");   // Value() == 1234.50, Text() == "1'234.50" until shown again
//     edit.setText("12,3,4");     // isValid() == false, Text() == "12,3,4", Value() == 0
class AmountEdit : public Control {
public:
    static inline const QString InvalidMessage = QStringLiteral("Ungültiger Betrag!");

    // Reads an amount as a user types it: an optional sign, digits that apostrophes or spaces may
    // group, and at most one decimal point or comma ("1'234.50", "1234,5", "-12.30").
    static std::optional<Money> read(const QString& text);

    bool isEmpty() const { return !value_ && invalidText_.isEmpty(); }
    bool isValid() const { return invalidText_.isEmpty(); }
    // The amount; 0 when empty or unreadable.
    Money Value() const { return value_.value_or(Money()); }
    void setValue(Money value);
    void clear();

    // The amount as shown, or the unreadable text as typed.
    QString Text() const;
    // Takes what the user typed: empty clears, an amount sets the value, anything else is kept as
    // an unreadable text.
    void setText(const QString& text);

private:
    void assign(std::optional<Money> value, QString invalidText);

    std::optional<Money> value_;
    QString invalidText_;
};

}  // namespace platform
