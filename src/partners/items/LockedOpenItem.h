#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "platform/db/Statement.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

namespace partners {

// An item as an operation on merged payments locks and checks it before it writes: the item's
// key, letter, open and rest amounts, voucher and its date, VAT account and dunning date, with the merge
// marker, the dunning level and the bank a lead is paid through. The other columns of `item`
// keep their defaults.
struct LockedOpenItem {
    books::OpenItemRow item;
    int Selected = 0;
    int Verrechnen = 0;
    int Mahnstufe = 0;
    int BankKonto_Nr = 0;
    QString BankKonto;
    int FW_Booking = 0;
    QString FW;

    // The item's letter; an item without one has the empty letter.
    QString letter() const { return item.Status_Sign.value_or(QString()); }
};

// Locks an item of a side ("with lock") in the caller's transaction and reads it; none when it is
// gone. Throws DbError, a lock conflict included.
class OpenItemLocks {
public:
    explicit OpenItemLocks(platform::db::Connection& connection);

    std::optional<LockedOpenItem> lock(books::AccountKind side, int opNr);

private:
    platform::db::Statement& statementOf(books::AccountKind side);

    platform::db::Statement debtor_;
    platform::db::Statement creditor_;
};

}  // namespace partners
