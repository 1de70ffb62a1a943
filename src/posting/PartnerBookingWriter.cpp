/*
 * Writes the settlement and exchange-difference entries of an open item. Each public writer fixes
 * the partner side and passes to one of two private helpers, which build the entry with
 * OpenItemEntry or ExchangeDifferenceEntry and store it through the shared JournalWriter,
 * returning its journal number. write() routes one planned booking to the plain row writer, an
 * exchange-difference writer or a settlement writer. Only settlement writes update Booking_Nr and
 * Receipt_Nr, so after several writes they name the last settlement, not a later exchange
 * difference or plain booking.
 */
#include "posting/PartnerBookingWriter.h"

#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

namespace posting {

PartnerBookingWriter::PartnerBookingWriter(JournalWriter& journal)
    : journal_(journal)
{
}

// The context arrives by value, so setting its side here leaves the caller's context untouched.
int PartnerBookingWriter::writeSettlement(books::AccountKind side, const PartnerBookingArgs& args,
                                          PartnerBookingContext context, const std::function<void(JournalEntry&)>& edit)
{
    context.side = side;
    JournalEntry entry = OpenItemEntry(args, context);
    // `edit` sees the fully built entry and can change its rows before anything reaches the
    // journal.
    if (edit)
        edit(entry);
    // Kept for the VAT corrections after a payment; the voucher comes from the context, not from
    // the written entry.
    Booking_Nr = journal_.write(entry);
    Receipt_Nr = context.Beleg_Nr;
    return Booking_Nr;
}

int PartnerBookingWriter::writeExchangeDifference(books::AccountKind side, const PartnerBookingArgs& args,
                                                  PartnerBookingContext context)
{
    context.side = side;
    // An exchange difference leaves Booking_Nr and Receipt_Nr as they were.
    return journal_.write(ExchangeDifferenceEntry(args, context));
}

int PartnerBookingWriter::GenerateOPBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context,
                                                     const std::function<void(JournalEntry&)>& edit)
{
    return writeSettlement(books::AccountKind::Debtor, args, context, edit);
}

int PartnerBookingWriter::GenerateOPBuchungAtRate(books::AccountKind side, const PartnerBookingArgs& args,
                                                  const PartnerBookingArgs& vatPart, const PartnerBookingContext& context,
                                                  const std::function<void(JournalEntry&)>& edit)
{
    PartnerBookingContext partContext = context;
    partContext.side = side;
    // Only the VAT part's ledger rows are appended after the net's; its journal row is dropped, so
    // the journal row keeps the net's accounts and amount. The caller's `edit` then runs on the
    // combined entry.
    return writeSettlement(side, args, context, [&](JournalEntry& entry) {
        const JournalEntry part = OpenItemEntry(vatPart, partContext);
        entry.ledger.insert(entry.ledger.end(), part.ledger.begin(), part.ledger.end());
        if (edit)
            edit(entry);
    });
}

int PartnerBookingWriter::GenerateOPBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context)
{
    return writeSettlement(books::AccountKind::Creditor, args, context);
}

int PartnerBookingWriter::GenerateKursDiffBuchungDebitoren(const PartnerBookingArgs& args,
                                                           const PartnerBookingContext& context)
{
    return writeExchangeDifference(books::AccountKind::Debtor, args, context);
}

int PartnerBookingWriter::GenerateKursDiffBuchungKreditoren(const PartnerBookingArgs& args,
                                                            const PartnerBookingContext& context)
{
    return writeExchangeDifference(books::AccountKind::Creditor, args, context);
}

int PartnerBookingWriter::write(books::AccountKind side, const PlannedBooking& booking, const PartnerBookingContext& context,
                                BookingRowWriter& plain, const std::function<void(JournalEntry&)>& edit)
{
    // Any side other than Debtor is written as a creditor.
    const bool debtor = side == books::AccountKind::Debtor;
    const PartnerBookingArgs& a = booking.args;
    switch (booking.writer) {
    case PlannedWriter::Plain:
        // A plain booking is dated by the planned booking's own voucher date, gets an empty text
        // without BookingText, carries no foreign amount and does not update Booking_Nr.
        return plain.GenerateBuchung({booking.BelegDatum, context.BuchungsDatum, a.Soll_Spalte, a.Haben_Spalte, a.Soll,
                                      a.Haben, a.SollKonto_Nr, a.HabenKonto_Nr, a.BasisBetrag, {}, platform::Money(),
                                      context.BookingText.value_or(QString()), context.Beleg_Nr, {}, {},
                                      a.Minderung_Prozent});
    case PlannedWriter::ExchangeDifference:
        return debtor ? GenerateKursDiffBuchungDebitoren(a, context) : GenerateKursDiffBuchungKreditoren(a, context);
    case PlannedWriter::Settlement:
        break;
    }
    // A VAT part sends either side to the at-rate writer; otherwise the side's own writer runs,
    // and the creditor's takes no `edit`.
    if (booking.vatPart)
        return GenerateOPBuchungAtRate(side, a, *booking.vatPart, context, edit);
    return debtor ? GenerateOPBuchungDebitoren(a, context, edit) : GenerateOPBuchungKreditoren(a, context);
}

}  // namespace posting
