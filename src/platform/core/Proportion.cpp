/*
 * Splits an amount into cent-rounded shares in proportion to given parts, and the largest part
 * takes what rounding leaves. The grouped form runs the same split twice: first over the group
 * sums, then within each group.
 */
#include "platform/core/Proportion.h"

#include <map>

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
        // The largest is chosen by absolute value; the strict > keeps the first one on ties.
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
        // When the total equals the sum, each share is its part unchanged. Otherwise it is part *
        // total / whole, rounded once to cents.
        shares[i] = total == whole ? parts[i] : parts[i].inProportionInCents(total, whole);
        rest -= shares[i];
    }
    shares[largest] = rest;
    return shares;
}

std::vector<Money> SplitInProportionByGroup(Money total, const std::vector<Money>& parts, const std::vector<Money>& groups)
{
    // groups needs an entry for each part. std::map orders the groups by ascending key, and the
    // second loop walks the same order, so groupShares[k] belongs to the group at hand.
    std::map<Money, std::vector<std::size_t>> byGroup;
    for (std::size_t i = 0; i < parts.size(); ++i)
        byGroup[groups[i]].push_back(i);
    std::vector<Money> groupTotals;
    for (const auto& [group, members] : byGroup) {
        Money sum;
        for (const std::size_t i : members)
            sum += parts[i];
        groupTotals.push_back(sum);
    }
    const std::vector<Money> groupShares = SplitInProportion(total, groupTotals);
    std::vector<Money> shares(parts.size());
    std::size_t k = 0;
    for (const auto& [group, members] : byGroup) {
        std::vector<Money> amounts;
        for (const std::size_t i : members)
            amounts.push_back(parts[i]);
        const std::vector<Money> memberShares = SplitInProportion(groupShares[k++], amounts);
        for (std::size_t j = 0; j < members.size(); ++j)
            shares[members[j]] = memberShares[j];
    }
    return shares;
}

}  // namespace platform
