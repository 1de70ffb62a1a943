#pragma once

#include "posting/PartnerEntries.h"

#include <functional>

namespace posting {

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
    int GenerateOPBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);
    int GenerateKursDiffBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);
    int GenerateKursDiffBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context);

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
