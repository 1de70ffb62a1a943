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

}  // namespace platform
