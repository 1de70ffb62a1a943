#pragma once

#include "platform/core/Money.h"

#include <QString>

#include <array>

namespace accounts {

// Twelve monthly amounts, January first.
using MonthValues = std::array<platform::Money, 12>;

enum class DevelopmentRule { EndValue, Percentage, ExponentialPercentage };

// The development of a budget from its start value, every rounding to cents half to even:
// - EndValue: step = round((end - start) / 11); month k = round(start + (k - 1) * step). The end
//   is met only up to the step's rounding: 1000.00 to 2000.00 steps 90.91 and ends at 2000.01.
// - Percentage: inc = round(percent * start / 100); month k = round(start + (k - 1) * inc).
// - ExponentialPercentage: each month grows by round(percent * previous month / 100);
//   1000.00 at 10 % runs 1000.00, 1100.00, 1210.00, ... 2853.13.
struct BudgetDevelopment {
    DevelopmentRule rule = DevelopmentRule::EndValue;
    platform::Money start;
    platform::Money end;
    platform::Money percent;

    // The refusal in German, empty when the values can be developed.
    QString refusal() const;
    // The months; call only without a refusal.
    MonthValues months() const;

    static inline const QString BothValuesMessage = QStringLiteral("Bitte beide Werte eingeben!");
    static inline const QString PercentMessage = QStringLiteral("Bitte Prozent-Wert eingeben!");
};

}  // namespace accounts
