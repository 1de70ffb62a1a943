#include "platform/ui/AmountEdit.h"

namespace platform {

std::optional<Money> AmountEdit::read(const QString& text)
{
    // Money::parse takes any number of separators as thousands groups; typed into a field, a second
    // one is a slip of the finger ("12,3,4"), not a grouping.
    const auto separators = text.count(QLatin1Char('.')) + text.count(QLatin1Char(','));
    if (separators > 1)
        return std::nullopt;
    return Money::parse(text);
}

void AmountEdit::setValue(Money value)
{
    assign(value, QString());
}

void AmountEdit::clear()
{
    assign(std::nullopt, QString());
}

QString AmountEdit::Text() const
{
    if (!invalidText_.isEmpty())
        return invalidText_;
    return value_ ? value_->toDisplayString() : QString();
}

void AmountEdit::setText(const QString& text)
{
    if (text.trimmed().isEmpty())
        clear();
    else if (const auto amount = read(text))
        setValue(*amount);
    else
        assign(std::nullopt, text);
}

void AmountEdit::assign(std::optional<Money> value, QString invalidText)
{
    value_ = value;
    invalidText_ = std::move(invalidText);
    changed();
}

}  // namespace platform
