/*
 * Caches the VAT codes of the current chart and the set of their input and output tax accounts,
 * for lookup by code text and by account. The follower's callback marks the cache stale. Every
 * lookup reloads first when the cache is stale or the chart has changed.
 */
#include "posting/HeldVatCodes.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"

namespace posting {

HeldVatCodes::HeldVatCodes(books::Context& context)
    : context_(context)
    , follower_(context, [this] { loaded_ = false; })
{
}

void HeldVatCodes::requireLoaded()
{
    const books::ChartType chart = context_.State().Kontenplan_ID;
    // Reused only when it is loaded and still belongs to the same chart.
    if (loaded_ && chart_ == chart)
        return;
    Picker<TMwStDataDA> codes;
    LoadVatCodes(context_, codes);
    std::set<int> taxAccounts;
    for (int i = 0; i < codes.count(); ++i) {
        const TMwStDataDA& code = codes.item(i).object;
        for (const int taxNr : {code.Vorsteuer_Konto_Nr, code.Umsatzsteuer_Konto_Nr}) {
            // Account 0 means none and never enters the set.
            if (taxNr != 0)
                taxAccounts.insert(taxNr);
        }
    }
    codes_ = std::move(codes);
    taxAccounts_ = std::move(taxAccounts);
    chart_ = chart;
    loaded_ = true;
}

const TMwStDataDA* HeldVatCodes::code(const QString& text)
{
    requireLoaded();
    const int index = codes_.IndexOf(text);
    // Points into `codes_`, so it becomes invalid once a reload replaces the codes.
    return index < 0 ? nullptr : &codes_.item(index).object;
}

bool HeldVatCodes::booksTaxOn(int kontoNr)
{
    requireLoaded();
    // Account 0 never counts as a tax account.
    return kontoNr != 0 && taxAccounts_.contains(kontoNr);
}

}  // namespace posting
