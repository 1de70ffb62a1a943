#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace posting {

class ItemSettlements;
class PostingEngine;

// What the VAT corrections after a payment need: the payment booking, the counter-account with
// its VAT code, the discount taken, and which correction the counter-account calls for.
struct PaymentVatCorrection {
    int Booking_Nr = 0;
    QString Receipt_Nr;
    platform::Money BasisBetrag;
    int Konto_Nr = 0;
    QString MwSt_Code;
    platform::Money SkontoBetrag;          // 0 after a partial payment
    bool AnlageVStBooking = false;         // debtor paid to a fixed asset with a VAT code
    bool AufwandVStBooking = false;        // debtor paid to an expense with a VAT code
    bool ErtragUStBooking = false;         // creditor paid from a revenue account with a VAT code
};

// Where cash-basis VAT and the VAT corrections of offset settlements plug into the settlement of
// an open item. Both run inside the posting's transaction, throw on a database error and never
// commit; the defaults have none and do nothing.
class PaymentVatHooks {
public:
    virtual ~PaymentVatHooks() = default;

    // What debtor items have parked under the cash basis, which every settlement of one passes;
    // null where the cash basis is not built.
    virtual ItemSettlements* itemSettlements() { return nullptr; }
    // After the payment booking: the VAT correction the counter-account calls for.
    virtual void correctPaymentVat(PostingEngine& /*engine*/, const PaymentVatCorrection& /*correction*/) {}
};

}  // namespace posting
