#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace partners {

// Reads the items of one side as the open-item windows list and count them, by partner and
// number: only the columns of the item list, what the payment proposal needs and the dunning
// date, from which the window tells the items that have come due; the icon (drawn
// from the letter) and the VAT slots keep their defaults (the operations read the items again in
// their transaction). Throws DbError.
class OpenItemList {
public:
    explicit OpenItemList(platform::db::Connection& connection);

    // Every item of the side into `items`, which keep their storage; a first read takes the storage
    // for all of them at once.
    void readItems(books::AccountKind side, std::vector<books::OpenItemRow>& items);
    // The items of one partner.
    std::vector<books::OpenItemRow> itemsOf(books::AccountKind side, int partnerNr);
    // One item; none when it is gone.
    std::optional<books::OpenItemRow> item(books::AccountKind side, int opNr);

    // The columns read, in their order.
    static QStringList columnNames(books::AccountKind side);

private:
    struct SideStatements {
        SideStatements(platform::db::Connection& connection, books::AccountKind side);
        platform::db::Statement all;
        platform::db::Statement count;
        platform::db::Statement ofPartner;
        platform::db::Statement one;
    };
    SideStatements& statementsOf(books::AccountKind side);

    SideStatements debtor_;
    SideStatements creditor_;
};

}  // namespace partners
