#pragma once

#include "posting/ItemCheck.h"

#include "platform/db/Statement.h"

namespace books {
class OpenItemStore;
}

namespace journal {

// The open items a row saved in the batch meets when "Stapel buchen" posts it: the books' items,
// and those the pending rows of the user's batch make under their voucher (an invoice, or a credit
// note or payment that names no item), which are open then, in state "A". "Stapel buchen" posts a
// row that names such an item after the row that makes it. The row taken back for change makes
// none for itself.
class PendingItems final : public posting::ItemLookup {
public:
    PendingItems(platform::db::Connection& connection, books::OpenItemStore& items, int changedRow);

    // Throws DbError.
    std::optional<books::OpenItemRow> find(books::AccountKind side, int partnerNr, const QString& beleg) override;

private:
    books::OpenItemStore& items_;
    platform::db::Statement QryPendingItem;
    int changedRow_;
};

}  // namespace journal
