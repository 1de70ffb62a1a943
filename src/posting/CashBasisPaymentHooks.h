#pragma once

#include "posting/CashBasisVat.h"
#include "posting/PaymentVatCorrections.h"
#include "posting/PaymentVatHooks.h"

namespace books {
class Context;
}

namespace posting {

// The engine's VAT steps of a settlement: under the cash basis each payment of a debtor releases
// its share of what the item has parked; an item offset against an account with a VAT code gets
// the VAT taken out of its settlement entry.
class CashBasisPaymentHooks final : public PaymentVatHooks {
public:
    CashBasisPaymentHooks(books::Context& context, CashBasisVat& cashBasis, PaymentVatCorrections& corrections);

    void moveCashBasisAtPayment(PostingEngine& engine, const books::OpenItemRow& item, const PaidShare& share) override;
    void correctPaymentVat(PostingEngine& engine, const PaymentVatCorrection& correction) override;

private:
    books::Context& context_;
    CashBasisVat& cashBasis_;
    PaymentVatCorrections& corrections_;
};

}  // namespace posting
