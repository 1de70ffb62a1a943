/*
 * Keeps the partners and open items of one side in flat vectors with three hash indexes: item
 * number to slot, partner number to its item slots, and partner number to its record. read
 * rebuilds everything. readPartner and merged patch Items in place and must keep all three indexes
 * in step. dropItemSlot does this whenever it moves the last item into a freed slot.
 */
#include "partners/OpenItemRows.h"

#include "platform/core/NoneMarker.h"

#include <algorithm>
#include <unordered_set>

namespace partners {

OpenItemRows::OpenItemRows(platform::db::Connection& connection, books::AccountKind side)
    : side_(side)
    , partners_(connection)
    , list_(connection)
{
}

void OpenItemRows::read()
{
    // Partners is read whole, so its index is rebuilt from scratch; with a duplicate Nr the first
    // place stays, as emplace does not overwrite.
    Partners = partners_.readAll(side_);
    partnerIndex_.clear();
    partnerIndex_.reserve(Partners.size());
    for (std::size_t i = 0; i < Partners.size(); ++i)
        partnerIndex_.emplace(Partners[i].Nr, i);
    list_.readItems(side_, Items);
    indexItems();
}

void OpenItemRows::readPartner(int partnerNr)
{
    // The partner's places in Items take its fresh items; the rest of Items stays where it is,
    // so the time does not grow with the whole list.
    std::vector<books::OpenItemRow> fresh = list_.itemsOf(side_, partnerNr);
    // operator[] creates an empty list for a partner not yet listed; the list is erased at the end
    // if it is still empty.
    std::vector<std::size_t>& places = partnerItems_[partnerNr];
    // The old numbers leave the index first, since a fresh item may carry a different OP_Nr into
    // the same slot, and vanished items must not stay findable.
    for (const std::size_t slot : places)
        itemIndex_.erase(Items[slot].OP_Nr);
    std::vector<std::size_t> freed;
    std::vector<std::size_t> used;
    used.reserve(fresh.size());
    // For example, 3 old places and 5 fresh items: places 0 to 2 are overwritten and 2 items are
    // appended; 5 old and 3 fresh: 3 are overwritten and the last 2 places are freed.
    for (std::size_t i = 0; i < std::max(fresh.size(), places.size()); ++i) {
        if (i >= fresh.size()) {
            freed.push_back(places[i]);
        } else if (i < places.size()) {
            Items[places[i]] = std::move(fresh[i]);
            used.push_back(places[i]);
        } else {
            Items.push_back(std::move(fresh[i]));
            used.push_back(Items.size() - 1);
        }
    }
    places = std::move(used);
    for (const std::size_t slot : places)
        itemIndex_[Items[slot].OP_Nr] = slot;
    // From the back, so that the item moving into a freed place is never one still to go.
    std::sort(freed.rbegin(), freed.rend());
    for (const std::size_t slot : freed)
        dropItemSlot(slot);
    if (partnerItems_[partnerNr].empty())
        partnerItems_.erase(partnerNr);
}

void OpenItemRows::merged(int leadNr, const std::vector<int>& members)
{
    std::vector<std::size_t> freed;
    std::unordered_set<std::size_t> gone;
    std::unordered_set<int> partners;
    for (const int opNr : members) {
        const auto found = itemIndex_.find(opNr);
        // Unknown numbers and the lead itself are skipped, so members may include the lead.
        if (found == itemIndex_.end() || opNr == leadNr)
            continue;
        freed.push_back(found->second);
        gone.insert(found->second);
        partners.insert(Items[found->second].Partner_Nr);
        itemIndex_.erase(found);
    }
    for (const int partnerNr : partners) {
        std::vector<std::size_t>& places = partnerItems_[partnerNr];
        // Freed slots leave their partners' lists before any item moves, so dropItemSlot's replace
        // can never hit a dropped slot.
        places.erase(std::remove_if(places.begin(), places.end(), [&](std::size_t slot) { return gone.count(slot) != 0; }),
                     places.end());
    }
    // From the back, as for a partner read again.
    std::sort(freed.rbegin(), freed.rend());
    for (const std::size_t slot : freed)
        dropItemSlot(slot);
    // The lead is looked up only after the drops, as its slot may have moved; if it is gone or
    // cannot be read again, the row stays as it was.
    if (books::OpenItemRow* lead = item(leadNr)) {
        if (std::optional<books::OpenItemRow> fresh = list_.item(side_, leadNr))
            *lead = std::move(*fresh);
    }
}

void OpenItemRows::dropItemSlot(std::size_t slot)
{
    // Requires a non-empty Items and a valid slot.
    const std::size_t last = Items.size() - 1;
    if (slot != last) {
        Items[slot] = std::move(Items[last]);
        itemIndex_[Items[slot].OP_Nr] = slot;
        std::vector<std::size_t>& moved = partnerItems_[Items[slot].Partner_Nr];
        // The moved item's partner list swaps the old last index for slot; the dropped item's own
        // place must already be out of every list.
        std::replace(moved.begin(), moved.end(), last, slot);
    }
    Items.pop_back();
}

void OpenItemRows::indexItems()
{
    itemIndex_.clear();
    itemIndex_.reserve(Items.size());
    partnerItems_.clear();
    // Each partner's list comes out in Items order.
    for (std::size_t i = 0; i < Items.size(); ++i) {
        itemIndex_.emplace(Items[i].OP_Nr, i);
        partnerItems_[Items[i].Partner_Nr].push_back(i);
    }
}

std::vector<const books::OpenItemRow*> OpenItemRows::itemsOf(int partnerNr) const
{
    std::vector<const books::OpenItemRow*> items;
    if (const auto it = partnerItems_.find(partnerNr); it != partnerItems_.end())
        for (const std::size_t slot : it->second)
            items.push_back(&Items[slot]);
    return items;
}

const books::OpenItemRow* OpenItemRows::item(int opNr) const
{
    const auto it = itemIndex_.find(opNr);
    return it == itemIndex_.end() ? nullptr : &Items[it->second];
}

books::OpenItemRow* OpenItemRows::item(int opNr)
{
    const auto it = itemIndex_.find(opNr);
    return it == itemIndex_.end() ? nullptr : &Items[it->second];
}

const books::PartnerRecord* OpenItemRows::partner(int partnerNr) const
{
    const auto it = partnerIndex_.find(partnerNr);
    return it == partnerIndex_.end() ? nullptr : &Partners[it->second];
}

QString OpenItemRows::currencyOf(int partnerNr, const QString& base) const
{
    const books::PartnerRecord* found = partner(partnerNr);
    // The stored value goes through NoneMarker::fromStored; an empty result, like an unlisted
    // partner, falls back to base.
    const QString currency = found ? platform::NoneMarker::fromStored(found->Waehrung) : QString();
    return currency.isEmpty() ? base : currency;
}

std::vector<std::pair<int, int>> OpenItemRows::firstItemsWithVoucher(const QString& beleg) const
{
    std::vector<std::pair<int, int>> found;
    for (const books::PartnerRecord& partner : Partners)
        for (const books::OpenItemRow* item : itemsOf(partner.Nr))
            if (item->Beleg == beleg) {
                found.emplace_back(partner.Nr, item->OP_Nr);
                break;
            }
    return found;
}

}  // namespace partners
