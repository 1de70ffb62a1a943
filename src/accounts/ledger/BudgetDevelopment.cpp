/*
 * Turns a budget's start value and rule into twelve monthly amounts. refusal() checks the inputs
 * the rule needs, and months() builds the values.
 */
#include "accounts/ledger/BudgetDevelopment.h"

namespace accounts {

using platform::Money;

namespace {

// Month k (counting from 0) is start plus k steps, each rounded to cents.
MonthValues linear(Money start, Money step)
{
    MonthValues months;
    for (std::size_t k = 0; k < months.size(); ++k)
        months[k] = (start + step * static_cast<std::int64_t>(k)).roundedToCents();
    return months;
}

// percent of an amount, held at four decimals first, then to cents
Money percentOf(Money amount, Money percent)
{
    return amount.scaled(percent.toDouble(), 100.0).roundedToCents();
}

}  // namespace

QString BudgetDevelopment::refusal() const
{
    if (rule == DevelopmentRule::EndValue)
        return start.isZero() || end.isZero() ? BothValuesMessage : QString();
    return percent.isZero() ? PercentMessage : QString();
}

MonthValues BudgetDevelopment::months() const
{
    switch (rule) {
    case DevelopmentRule::EndValue:
        // Eleven steps separate the first and twelfth months, hence the division by 11.
        return linear(start, (end - start).dividedBy(11.0).roundedToCents());
    case DevelopmentRule::Percentage:
        return linear(start, percentOf(start, percent));
    case DevelopmentRule::ExponentialPercentage:
        break;
    }
    MonthValues months;
    months[0] = start;
    // Each month compounds on the previous rounded month, not on the start.
    for (std::size_t k = 1; k < months.size(); ++k)
        months[k] = months[k - 1] + percentOf(months[k - 1], percent);
    return months;
}

}  // namespace accounts
