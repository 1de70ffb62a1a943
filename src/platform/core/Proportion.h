#pragma once

#include "platform/core/Money.h"

#include <vector>

namespace platform {

// `total` split over `parts` in proportion to them: each part rounded once to cents, the largest takes
// what rounding leaves, so the parts add up to `total` exactly. Parts adding up to 0 give all to
// the largest.
//
//     SplitInProportion(31.88, {1'081.00, 513.00}) == {21.62, 10.26}
std::vector<Money> SplitInProportion(Money total, const std::vector<Money>& parts);

// `total` split group by group: first over the groups (`groups`, one key per part, such as a VAT
// rate) by what the parts of each add up to, then each group's share over its parts; each rounded
// as `SplitInProportion` rounds, so a group's parts add up to the group's share.
//
//     SplitInProportionByGroup(14.00, {1'000.00, 81.00, 500.00, 13.00}, {8.1, 8.1, 2.6, 2.6})
//         == {8.78, 0.71, 4.40, 0.11}
std::vector<Money> SplitInProportionByGroup(Money total, const std::vector<Money>& parts, const std::vector<Money>& groups);

}  // namespace platform
