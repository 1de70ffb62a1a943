#pragma once

#include "posting/PartnerEntries.h"

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "books/datamodule/StatusIcons.h"
#include "books/generators/Generators.h"

#include <optional>
#include <set>
#include <utility>

namespace books {
class Context;
}

namespace posting {

class JournalWriter;

// The open items and partner icons as the posting changes them, in the posting's transaction:
// every change is noted with the journal writer's record, so that it is reported after the
// commit with the accounts. Database errors are thrown.
class OpenItemBook {
public:
    OpenItemBook(books::Context& context, JournalWriter& journal);

    // The partner's item with the voucher (the lowest number of several), locked until the
    // transaction ends.
    std::optional<books::OpenItemRow> find(books::AccountKind side, int partnerNr, const QString& beleg);
    // The next item number ("GEN_DOP_NR", "GEN_KOP_NR"), drawn whatever becomes of the booking.
    int drawOpNr(books::AccountKind side);

    // A new item with the icon "A.ico".
    void insert(books::AccountKind side, const books::OpenItemRow& item);
    // Writes what a posting changes of the item: its amounts, state and dates.
    void update(books::AccountKind side, const books::OpenItemRow& item);
    void remove(books::AccountKind side, int opNr);
    // After an item (`settled`, as it was read) was deleted or turned into a credit: the partner's
    // icons go back to "E.ico" where no item is left merged into a payment ("B", `StatusVerbuchen`)
    // or due for dunning ("M", `StatusMahnen`). Icons once seen "E.ico" are not looked at again
    // after an item that was neither: it leaves what they show as it was.
    void renewPartnerIcons(books::AccountKind side, const books::OpenItemRow& settled);

private:
    void noteItems(books::AccountKind side);

    books::Context& context_;
    JournalWriter& journal_;
    books::StatusIcons icons_;
    books::GeneratorDraw debtorItemNr_;
    books::GeneratorDraw creditorItemNr_;
    // The partners whose icons were both seen "E.ico".
    std::set<std::pair<books::AccountKind, int>> seenEmpty_;
};

books::AccountKind kindOf(books::AccountKind side);

}  // namespace posting
