#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "books/partners/PartnerRecord.h"
#include "books/partners/PartnerWriter.h"
#include "partners/items/OpenItemList.h"

#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

namespace partners {

// What the open-item window lists: the partners of one side and every item of theirs
// (`ADOTable1`, `ADOTable2`), found by number. After an operation only the touched partner's items
// are read again, so `Items` keeps no order; a partner's items come by number through `itemsOf`.
// Throws DbError.
//
//     rows.read();                      // 20,000 partners, 200,000 items
//     rows.readPartner(100007);         // its 1,000 items again, the rest stays where it is
class OpenItemRows {
public:
    OpenItemRows(platform::db::Connection& connection, books::AccountKind side);

    std::vector<books::PartnerRecord> Partners;
    std::vector<books::OpenItemRow> Items;

    // Every partner and item again.
    void read();
    // One partner's items again.
    void readPartner(int partnerNr);
    // The items merged into a payment: the members are gone, the lead is read again.
    void merged(int leadNr, const std::vector<int>& members);

    std::vector<const books::OpenItemRow*> itemsOf(int partnerNr) const;
    const books::OpenItemRow* item(int opNr) const;
    books::OpenItemRow* item(int opNr);
    const books::PartnerRecord* partner(int partnerNr) const;
    // The partner's currency; `base` for a partner without one (or not listed).
    QString currencyOf(int partnerNr, const QString& base) const;

    // "Suche": per partner, in list order, its first item with exactly this voucher.
    std::vector<std::pair<int, int>> firstItemsWithVoucher(const QString& beleg) const;

private:
    void indexItems();
    // Takes slot `slot` out of `Items`, the last item moving into it.
    void dropItemSlot(std::size_t slot);

    books::AccountKind side_;
    books::PartnerWriter partners_;
    OpenItemList list_;
    std::unordered_map<int, std::size_t> itemIndex_;   // OP_Nr to its place in Items
    std::unordered_map<int, std::vector<std::size_t>> partnerItems_;   // places in Items by number
    std::unordered_map<int, std::size_t> partnerIndex_;   // Nr to its place in Partners
};

}  // namespace partners
