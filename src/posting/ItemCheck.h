#pragma once

#include "posting/BookingCheck.h"

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"

#include <QString>

#include <functional>
#include <optional>

namespace posting {

// The partner's item with a voucher, as a posting would find it.
using FindItem = std::function<std::optional<books::OpenItemRow>(const QString& beleg)>;

// The item an invoice (a debtor debited, a creditor credited) adds to: the credit item a refund
// names, else, or where a refund names no item there is, the item of its own voucher. A line of a
// split booking, and a booking whose voucher is drawn for it, find none: they make a new item.
std::optional<books::OpenItemRow> InvoiceItemOf(const PostingInput& input, const FindItem& find);

// Why an invoice may not make or add to its item (`found`; null: none, it makes one): a negative
// amount makes no item, a code naming both tax accounts adds to none, and an item merged into a
// payment belongs to the open-item window.
std::optional<QString> InvoiceItemRefusal(const books::OpenItemRow* found, bool negative, bool bothTaxAccounts, bool debtor);

// An item merged into a payment ("B") is settled in the open-item window, never by a booking.
bool InPaymentRun(const books::OpenItemRow& item);

// The open items a check looks a booking's item up in: the books' items, or, for a booking that
// waits in the batch, also those the bookings before it will make there.
class ItemLookup {
public:
    virtual ~ItemLookup() = default;
    virtual std::optional<books::OpenItemRow> find(books::AccountKind side, int partnerNr, const QString& beleg) = 0;
};

// What the posting refuses of a booking by the open item it settles or adds to, asked before it is
// kept to be posted later (the batch window's "Speichern"): a payment naming an item merged into a
// payment, and an invoice refused by `InvoiceItemRefusal`. Throws DbError from the look-up.
std::optional<BookingRefusal> ItemRefusal(const PostingInput& input, ItemLookup& items);

}  // namespace posting
