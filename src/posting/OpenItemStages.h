#pragma once

#include "posting/InvoiceItems.h"
#include "posting/OpenItemBook.h"
#include "posting/OpenItemSettlement.h"
#include "posting/PaymentVatHooks.h"
#include "posting/PostingStages.h"

namespace posting {

// The engine's stages with open items: the payment's item looked up and settled, the invoice's
// item created or extended. Staging keeps its refusal and the cash-basis move is still empty.
class OpenItemStages final : public PostingStages {
public:
    OpenItemStages(books::Context& context, JournalWriter& journal);

    void lookUpOpenItem(TBuchungsErfassung& engine) override { settlement_.lookUpOpenItem(engine); }
    PostingOutcome stage(TBuchungsErfassung& engine) override { return plain_.stage(engine); }
    std::optional<PostingOutcome> settleOpenItems(TBuchungsErfassung& engine) override
    {
        return settlement_.settleOpenItems(engine);
    }
    std::optional<PostingOutcome> createInvoiceItem(TBuchungsErfassung& engine) override
    {
        return invoices_.createInvoiceItem(engine);
    }
    void moveCashBasisVat(TBuchungsErfassung& engine) override { plain_.moveCashBasisVat(engine); }

    OpenItemSettlement& Settlement() { return settlement_; }

private:
    PlainPostingStages plain_;
    PaymentVatHooks noHooks_;
    OpenItemBook items_;
    InvoiceItems invoices_;
    OpenItemSettlement settlement_;
};

}  // namespace posting
