#pragma once

#include "platform/core/Money.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace books {

inline const QString kKeyNotPossibleText =
    QStringLiteral("Die Kostenverteilung nach Schlüssel %1 ist nicht möglich, bitte prüfen Sie den Schlüssel!");

// A quantity of a distribution key (`Menge`, `GesamtMenge`), in ten-thousandths as the
// database stores it (NUMERIC(18,4)).
using KeyQuantity = std::int64_t;

// The shares of a net amount over the lines of a distribution key: each line gets
// Menge / GesamtMenge of the net in cents (half to even), and the last line takes the net
// less the others, so that the shares always add up to the net in cents.
//
//     CostKeyShares(Money::fromWhole(100), 3'0000, {1'0000, 1'0000, 1'0000})
//         == {33.33, 33.33, 33.34}
//
// No shares (nullopt) for a key that cannot distribute: no lines, a total quantity of 0, or
// quantities that do not add up to the total (a key still being entered).
std::optional<std::vector<platform::Money>> CostKeyShares(platform::Money net, KeyQuantity gesamtMenge,
                                                          const std::vector<KeyQuantity>& mengen);

}  // namespace books
