#pragma once

#include "partners/MergedPaymentPosting.h"
#include "partners/PaymentAmounts.h"
#include "partners/PaymentBookingWriter.h"

#include "partners/items/LockedOpenItem.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/PartnerStatusIcons.h"
#include "books/generators/VoucherNumbers.h"
#include "platform/db/Statement.h"
#include "posting/BookingRowWriter.h"
#include "posting/ItemSettlements.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/JournalWriter.h"
#include "posting/SettlementPlan.h"

#include <optional>

namespace books {
class Context;
class StatusIcons;
}

namespace partners {

inline const QString kKeinCreditTransferText =
    QStringLiteral("Für diese Zahlung wurde noch kein Credit-Transfer-File erstellt. Trotzdem buchen?");

// "Buchen" of the open-item windows: posts the merged payments of one partner, lead by lead in
// selection order, all in one transaction. Per lead (locked and read again first: one that is no
// longer waiting with its snapshot rows stops the run) it books the exchange difference of a
// partner kept in a foreign currency, then per snapshot row the cash discount with its VAT share,
// the payment through the lead's own bank and the split VAT corrections; what the debtor items
// have parked under the cash basis is settled by the share the payment receives (one settlement
// for the lead, so that a credit item's share cancels its invoices'), its release rows in the
// booking of the lead's last payment. The lead then leaves: paid in full it is deleted,
// paid in part it stays as a remainder in state R under a new number, valued at what is still
// open. The partner's icons follow. A voucher typed ahead of the generator moves it past, as for
// every writer. A refusal or a database error rolls everything back and the
// leads stay waiting; after the commit the run reports what it wrote.
//
// Example: debtor 100001, lead 4711 of 1'077.00 (7.7 % VAT on 2200) with 2 % discount through
// 1020 Bank: discount net 20.00 (3800 to 1100), VAT share 1.54 (2200 to 1100), payment 1'055.46
// (1020 to 1100); the personal account 100001 drops by 1'077.00 and item 4711 is gone.
class MergedPaymentPoster final : public MergedPaymentPosting {
public:
    MergedPaymentPoster(books::Context& context, books::StatusIcons& icons);

    bool available() const override { return true; }
    posting::PostingOutcome post(const MergedPaymentRequest& request) override;
    QString drawnBelegNr() const override { return drawnBelegNr_; }

private:
    // What the bookings of one lead share.
    struct LeadPayment;

    struct SideStatements {
        SideStatements(platform::db::Connection& connection, books::AccountKind side);
        platform::db::Statement pendingOrders;
        platform::db::Statement removeOrders;
        platform::db::Statement remainder;
        platform::db::Statement markPaid;
        platform::db::Statement deletePaid;
    };
    SideStatements& statementsOf(books::AccountKind side);
    PaymentBookingWriter& writerOf(books::AccountKind side);

    bool hasPendingOrders(const MergedPaymentRequest& request);
    int runOnce(MergedPaymentRequest& request, std::optional<QString>& refusal);
    std::optional<QString> postLead(MergedPaymentRequest& request, int opNr);
    void bookExchangeDifference(const LeadPayment& payment, platform::Money difference);
    // The row's payment booking carries what the lead's payment releases under the cash basis, when
    // `release` is given; it is emptied then. Its discount falls on what its item held (`held`).
    void postRow(const LeadPayment& payment, const partners::OpenItemSnapshot& row, const SettledRow& settled,
                 const std::vector<posting::HeldShare>& held, posting::Release* release);
    void bookDiscountVat(const LeadPayment& payment, const partners::OpenItemSnapshot& row, const DiscountShares& shares);
    void bookDiscountByRate(const LeadPayment& payment, const posting::PartsByRate& spread);
    posting::Release takeShares(const LeadPayment& payment, const std::vector<OpenItemSnapshot>& rows,
                                const std::vector<SettledRow>& settled);
    posting::SettlementVoucher voucherOf(const LeadPayment& payment) const;
    void plainBooking(const LeadPayment& payment, const posting::PartnerBookingArgs& args);
    // Deletes the lead paid in full (0), or leaves its remainder under a new number (returned).
    int leaveLead(const LeadPayment& payment, platform::Money settled, const partners::OpenItemSnapshot* keptFrom);

    books::Context& context_;
    books::StatusIcons& icons_;
    posting::JournalWriter journal_;
    posting::BookingRowWriter rowWriter_;
    posting::ItemSettlements settlements_;
    posting::ExchangeRateLookup rates_;
    partners::OpenItemSnapshots snapshots_;
    partners::OpenItemLocks locks_;
    partners::PartnerStatusIcons partnerIcons_;
    PaymentBookingWriter debtorWriter_;
    PaymentBookingWriter creditorWriter_;
    SideStatements debtor_;
    SideStatements creditor_;
    books::VoucherNumbers belegNumbers_;
    QString drawnBelegNr_;
    int lastBuchungNr_ = 0;
};

}  // namespace partners
