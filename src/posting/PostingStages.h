#pragma once

#include "posting/JournalRows.h"
#include "posting/PendingBookingStaging.h"
#include "posting/PostingOutcome.h"

#include <optional>

namespace posting {

class PostingEngine;

// The stages of `OKBtnClick` that belong to open items, pending bookings and cash-basis VAT. Each
// runs inside the posting's transaction, reads and sets the engine's state, and throws on a
// database error; it never commits or rolls back. A stage that returns an outcome ends the
// booking: the engine commits a successful one and rolls back a refusal, showing its message.
class PostingStages {
public:
    virtual ~PostingStages() = default;

    // After the partner sides are known: looks up the open item that a payment names.
    virtual void lookUpOpenItem(PostingEngine& engine) = 0;
    // With "Stapel-Buchung" checked, after the VAT split: stores the pending booking.
    virtual PostingOutcome stage(PostingEngine& engine) = 0;
    // A debtor credited or a creditor debited: settles the named open item.
    virtual std::optional<PostingOutcome> settleOpenItems(PostingEngine& engine) = 0;
    // A debtor or creditor takes part: creates or extends the invoice's open item.
    virtual std::optional<PostingOutcome> createInvoiceItem(PostingEngine& engine) = 0;
    // Before the journal writes the booking's entry: what an invoice or a credit note gives its
    // item at its rate; under the cash basis a debtor invoice's VAT and revenue, or a credit note's
    // on an item that holds some parked, move onto the interim accounts first.
    virtual void holdItemShare(PostingEngine& engine, JournalEntry& entry) = 0;
    // After the journal wrote it: the item holds it, and gives up what the booking settled of it,
    // all that is left when the booking deleted it.
    virtual void settleItemShare(PostingEngine& engine) = 0;
};

// The stages while open items and cash-basis VAT are not built: bookings with a partner post their
// journal and ledger rows without touching open items; staging stores the pending booking.
class PlainPostingStages final : public PostingStages {
public:
    void lookUpOpenItem(PostingEngine&) override {}
    PostingOutcome stage(PostingEngine& engine) override { return staging_.stage(engine); }
    std::optional<PostingOutcome> settleOpenItems(PostingEngine&) override { return std::nullopt; }
    std::optional<PostingOutcome> createInvoiceItem(PostingEngine&) override { return std::nullopt; }
    void holdItemShare(PostingEngine&, JournalEntry&) override {}
    void settleItemShare(PostingEngine&) override {}

private:
    PendingBookingStaging staging_;
};

}  // namespace posting
