#pragma once

#include "posting/ExchangeDifference.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/PartnerBookingWriter.h"
#include "posting/PostingOutcome.h"
#include "posting/SettlementPlan.h"

#include "books/datamodule/OpenItemRow.h"

#include <functional>
#include <optional>

namespace books {
class Context;
}

namespace posting {

class OpenItemBook;
class PaymentVatHooks;
class PostingEngine;

// The settlement of an open item by a booking that credits a debtor or debits a creditor: looks
// the item up by the voucher in "OPBeleg", works the settlement out (`PlanSettlement`) and writes
// it in the posting's transaction. A payment ends the booking; a reduction, and a booking that
// names no item (it becomes the partner's credit item), go on to the general path.
class OpenItemSettlement {
public:
    OpenItemSettlement(books::Context& context, JournalWriter& journal, OpenItemBook& items, PaymentVatHooks& hooks);

    void lookUpOpenItem(PostingEngine& engine);
    std::optional<PostingOutcome> settleOpenItems(PostingEngine& engine);

    // The last exchange difference of a debtor's and of a creditor's item, with its percentage.
    platform::Money KursBuchungs_Betrag_D;
    platform::Money KursBuchungs_Betrag_K;
    double KursDiff_Prozent = 0.0;
    PartnerBookingWriter& Writers() { return writers_; }
    // Installs what items have parked and the VAT corrections of a payment; the settlement does not own them.
    void setHooks(PaymentVatHooks& hooks) { hooks_ = &hooks; }

private:
    SettlementInput inputFor(PostingEngine& engine, books::AccountKind side, bool& rateMissing);
    void createCreditItem(PostingEngine& engine, books::AccountKind side);
    PostingOutcome write(PostingEngine& engine, books::AccountKind side, const SettlementInput& input,
                         const SettlementPlan& plan);
    using EntryEdit = std::function<void(JournalEntry&)>;
    void writeBooking(PostingEngine& engine, books::AccountKind side, const PlannedBooking& booking,
                      const EntryEdit& edit = {});

    books::Context& context_;
    OpenItemBook& items_;
    PaymentVatHooks* hooks_;
    PartnerBookingWriter writers_;
    ExchangeDifference exchange_;
    ExchangeRateLookup rates_;
    std::optional<books::OpenItemRow> found_;
};

}  // namespace posting
