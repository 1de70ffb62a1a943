#include "posting/PartnerBookingWriter.h"

#include "posting/JournalWriter.h"

namespace posting {

PartnerBookingWriter::PartnerBookingWriter(JournalWriter& journal)
    : journal_(journal)
{
}

int PartnerBookingWriter::writeSettlement(PartnerSide side, const PartnerBookingArgs& args,
                                          PartnerBookingContext context)
{
    context.side = side;
    Booking_Nr = journal_.write(OpenItemEntry(args, context));
    Receipt_Nr = context.Beleg_Nr;
    return Booking_Nr;
}

int PartnerBookingWriter::writeExchangeDifference(PartnerSide side, const PartnerBookingArgs& args,
                                                  PartnerBookingContext context)
{
    context.side = side;
    return journal_.write(ExchangeDifferenceEntry(args, context));
}

int PartnerBookingWriter::GenerateOPBuchungDebitoren(const PartnerBookingArgs& args, const PartnerBookingContext& context)
{
    return writeSettlement(PartnerSide::Debtor, args, context);
}

int PartnerBookingWriter::GenerateOPBuchungKreditoren(const PartnerBookingArgs& args, const PartnerBookingContext& context)
{
    return writeSettlement(PartnerSide::Creditor, args, context);
}

int PartnerBookingWriter::GenerateKursDiffBuchungDebitoren(const PartnerBookingArgs& args,
                                                           const PartnerBookingContext& context)
{
    return writeExchangeDifference(PartnerSide::Debtor, args, context);
}

int PartnerBookingWriter::GenerateKursDiffBuchungKreditoren(const PartnerBookingArgs& args,
                                                            const PartnerBookingContext& context)
{
    return writeExchangeDifference(PartnerSide::Creditor, args, context);
}

}  // namespace posting
