#include "partners/OpenItemListHooks.h"

#include "partners/OpenItemDunning.h"

namespace partners {

void OpenItemListHooks::run(ListHook hook, const std::vector<int>& partnerNrs, const std::vector<int>& opNrs)
{
    const auto it = hooks_.find(hook);
    if (it == hooks_.end() || !it->second)
        return;
    // Dunning letters take the items due today, also when the window has been open since yesterday.
    if (hook == ListHook::Mahnung)
        dunning_.markAll();
    it->second(partnerNrs, opNrs);
}

}  // namespace partners
