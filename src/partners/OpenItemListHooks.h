#pragma once

#include <functional>
#include <map>
#include <vector>

namespace partners {

class OpenItemDunning;

// The lists the open-item windows hand to the features that print them: "Sammelrechnung",
// "Mahnung" (debtors) and "Zahlungsliste" (creditors).
enum class ListHook { Rechnung, Mahnung, Zahlliste };

// Each list's feature, set by that feature; the window shows a list's button only once its hook is
// set. A run gets the selected partners and the counted items, each in selection order; the
// dunning letters get the items due today first.
class OpenItemListHooks {
public:
    using Run = std::function<void(const std::vector<int>& partnerNrs, const std::vector<int>& opNrs)>;

    explicit OpenItemListHooks(OpenItemDunning& dunning) : dunning_(dunning) {}

    void set(ListHook hook, Run run) { hooks_[hook] = std::move(run); }
    bool has(ListHook hook) const { return hooks_.contains(hook); }
    void run(ListHook hook, const std::vector<int>& partnerNrs, const std::vector<int>& opNrs);

private:
    OpenItemDunning& dunning_;
    std::map<ListHook, Run> hooks_;
};

}  // namespace partners
