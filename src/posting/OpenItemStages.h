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
// item created or extended, cash-basis VAT parked for the item at the invoice, taken off by its
// credit notes and released at its payment, the VAT of an offset settlement corrected. Staging
// keeps its refusal.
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
    void moveCashBasisVat(PostingEngine& engine, JournalEntry& entry) override;
    void settleCashBasisVat(PostingEngine& engine) override;

    OpenItemSettlement& Settlement() { return settlement_; }
    // What debtor items have parked, for callers that post without the engine's stages.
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
    // What the booking being written parks for its debtor item.
    std::vector<ParkedAmount> parking_;
};

}  // namespace posting
