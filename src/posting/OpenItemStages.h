#pragma once

#include "posting/CashBasisPaymentHooks.h"
#include "posting/ItemSettlements.h"
#include "posting/InvoiceItems.h"
#include "posting/OpenItemBook.h"
#include "posting/OpenItemSettlement.h"
#include "posting/PaymentVatCorrections.h"
#include "posting/PostingStages.h"

namespace posting {

// The engine's stages with open items: the payment's item looked up and settled, the invoice's
// item created or extended, what it holds at each rate given by its invoices and credit notes and
// taken off by its settlements (cash-basis VAT parked at the invoice and released at its payment),
// the VAT of an offset settlement corrected. Staging keeps its refusal.
class OpenItemStages final : public PostingStages {
public:
    OpenItemStages(books::Context& context, JournalWriter& journal, BookingRowWriter& rowWriter);

    void lookUpOpenItem(PostingEngine& engine) override { settlement_.lookUpOpenItem(engine); }
    PostingOutcome stage(PostingEngine& engine) override { return plain_.stage(engine); }
    std::optional<PostingOutcome> settleOpenItems(PostingEngine& engine) override
    {
        return settlement_.settleOpenItems(engine);
    }
    std::optional<PostingOutcome> createInvoiceItem(PostingEngine& engine) override
    {
        return invoices_.createInvoiceItem(engine);
    }
    void holdItemShare(PostingEngine& engine, JournalEntry& entry) override;
    void settleItemShare(PostingEngine& engine) override;

    OpenItemSettlement& Settlement() { return settlement_; }
    // What the items hold, for callers that post without the engine's stages.
    ItemSettlements& Settlements() { return settlements_; }

private:
    books::Context& context_;
    PlainPostingStages plain_;
    ItemSettlements settlements_;
    PaymentVatCorrections corrections_;
    CashBasisPaymentHooks vatHooks_;
    OpenItemBook items_;
    InvoiceItems invoices_;
    OpenItemSettlement settlement_;
    // What the booking being written gives its item.
    std::vector<HeldAmount> held_;
};

}  // namespace posting
