#pragma once

#include "posting/PartnerEntries.h"
#include "posting/SettlementPlan.h"

#include <functional>

namespace posting {

class BookingRowWriter;
class JournalWriter;

// The open-item and exchange-difference writers of a settlement. Each writes its entry (see
// PartnerEntries.h) through the journal writer in the transaction the caller has open, throws on
// a database error and returns the journal number.
class PartnerBookingWriter {
public:
    explicit PartnerBookingWriter(JournalWriter& journal);

    // `edit` may change the entry before it is written (cash basis: park its rows).
    int GenerateOPBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context,
                                   const std::function<void(JournalEntry&)>& edit = {});
    // A discount or write-off at one VAT rate of an item of several: its net (`args`) and its VAT
    // (`vatPart`) in one booking off the partner's account on `side`, so that the VAT statement
    // finds the net's rate by the tax beside it.
    int GenerateOPBuchungAtRate(books::AccountKind side, const PartnerBookingArgs& args,
                                const PartnerBookingArgs& vatPart, const PartnerBookingContext& context,
                                const std::function<void(JournalEntry&)>& edit = {});
    int GenerateOPBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);
    int GenerateKursDiffBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);
    int GenerateKursDiffBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);

    // One booking of a settlement plan, by its writer, under `context` (a plain booking through
    // `plain`, dated the booking's voucher date, with the context's voucher and text). `edit` may
    // change a settlement entry before it is written.
    int write(books::AccountKind side, const PlannedBooking& booking, const PartnerBookingContext& context,
              BookingRowWriter& plain, const std::function<void(JournalEntry&)>& edit = {});

    // The settlement booking written last and its voucher, for the VAT corrections after a payment.
    int Booking_Nr = 0;
    QString Receipt_Nr;

private:
    int writeSettlement(books::AccountKind side, const PartnerBookingArgs& args, PartnerBookingContext context,
                        const std::function<void(JournalEntry&)>& edit = {});
    int writeExchangeDifference(books::AccountKind side, const PartnerBookingArgs& args, PartnerBookingContext context);

    JournalWriter& journal_;
};

}  // namespace posting
