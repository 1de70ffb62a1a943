#pragma once

#include "posting/ItemSettlements.h"
#include "posting/PaymentVatCorrections.h"
#include "posting/PaymentVatHooks.h"

namespace books {
class Context;
}

namespace posting {

// The engine's VAT steps of a settlement: what debtor items have parked under the cash basis, and
// the VAT taken out of the settlement entry of an item offset against an account with a VAT code.
class CashBasisPaymentHooks final : public PaymentVatHooks {
public:
    CashBasisPaymentHooks(books::Context& context, ItemSettlements& settlements, PaymentVatCorrections& corrections);

    ItemSettlements* itemSettlements() override { return &settlements_; }
    void correctPaymentVat(PostingEngine& engine, const PaymentVatCorrection& correction) override;

private:
    books::Context& context_;
    ItemSettlements& settlements_;
    PaymentVatCorrections& corrections_;
};

}  // namespace posting
