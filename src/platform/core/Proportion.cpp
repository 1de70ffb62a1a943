#include "platform/core/Proportion.h"

namespace platform {


std::vector<Money> SplitInProportion(Money total, const std::vector<Money>& parts)
{
    std::vector<Money> shares(parts.size());
    if (parts.empty())
        return shares;
    Money whole;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        whole += parts[i];
        if (parts[i].abs() > parts[largest].abs())
            largest = i;
    }
    Money rest = total;
    if (whole.isZero()) {
        shares[largest] = total;
        return shares;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == largest)
            continue;
        shares[i] = total == whole ? parts[i] : parts[i].inProportionInCents(total, whole);
        rest -= shares[i];
    }
    shares[largest] = rest;
    return shares;
}

}  // namespace platform
