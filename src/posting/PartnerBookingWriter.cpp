#include "posting/PartnerBookingWriter.h"

#include "posting/JournalWriter.h"

namespace posting {

PartnerBookingWriter::PartnerBookingWriter(JournalWriter& journal)
    : journal_(journal)
{
}

int PartnerBookingWriter::writeSettlement(books::AccountKind side, const PartnerBookingArgs& args,
                                          PartnerBookingContext context, const std::function<void(JournalEntry&)>& edit)
{
    context.side = side;
    JournalEntry entry = OpenItemEntry(args, context);
    if (edit)
        edit(entry);
    Booking_Nr = journal_.write(entry);
    Receipt_Nr = context.Beleg_Nr;
    return Booking_Nr;
}

int PartnerBookingWriter::writeExchangeDifference(books::AccountKind side, const PartnerBookingArgs& args,
                                                  PartnerBookingContext context)
{
    context.side = side;
    return journal_.write(ExchangeDifferenceEntry(args, context));
}

int PartnerBookingWriter::GenerateOPBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context,
                                                     const std::function<void(JournalEntry&)>& edit)
{
    return writeSettlement(books::AccountKind::Debtor, args, context, edit);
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

}  // namespace posting
