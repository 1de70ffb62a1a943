/*
 * Turns the open-item windows' payment and exchange-difference calls into posting-engine bookings
 * for either side. Each call builds its booking context from the public fields partner, itemBeleg
 * and itemOpNr, so the caller must set these before each booking. The side's kind then picks the
 * debtor or the creditor writer. Berechne_Kursdifferenz is the only method that changes the
 * object, storing the percentage in KursDiff_Prozent for the caller.
 */
#include "partners/PaymentBookingWriter.h"

#include "partners/PartnerSide.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/core/Clock.h"

namespace partners {

using platform::Money;

PaymentBookingWriter::PaymentBookingWriter(const PartnerSide& side, books::Context& context,
                                           posting::JournalWriter& journal)
    : side_(side)
    , context_(context)
    , writers_(journal)
    , exchange_(context.UniDBConnection1(), context.prompts())
{
}

posting::PartnerBookingContext PaymentBookingWriter::bookingContext() const
{
    posting::PartnerBookingContext c;
    c.side = side_.kind;
    c.Partner_Nr = partner.Nr;
    c.PartnerName = partner.Name;
    c.PersonKontoKursBuchung = partner.FW_PKonto_Booking;
    c.SachKontoKursBuchung = partner.FW_SKonto_Booking;
    c.BelegDatum = partner.cxDateEdit1;
    // The booking date is today's clock date, while the document date comes from the window's date
    // field.
    c.BuchungsDatum = context_.clock().today();
    c.Beleg_Nr = partner.eBeleg_Nr;
    c.KostenStelle_ID = itemBeleg;
    // The journal row names the item it settles, as the engine's payments do.
    if (!itemBeleg.isEmpty())
        c.OPBeleg_Nr = itemBeleg;
    // This flag is set on every booking this writer makes, ordinary payments included.
    c.MarkKursbuchung = true;
    c.OP_Nr = itemOpNr;
    return c;
}

int PaymentBookingWriter::GenerateOPBuchung(const posting::PartnerBookingArgs& args,
                                            const std::function<void(posting::JournalEntry&)>& edit)
{
    posting::PartnerBookingContext c = bookingContext();
    c.BookingText = args.Text;
    // Only the debtor writer takes edit. For a creditor the callback is dropped, so rows added
    // through it reach debtor bookings only.
    return side_.kind == books::AccountKind::Debtor ? writers_.GenerateOPBuchungDebitoren(args, c, edit)
                                                    : writers_.GenerateOPBuchungKreditoren(args, c);
}

int PaymentBookingWriter::GenerateOPBuchung(const posting::PlannedBooking& reduction)
{
    // A reduction without a VAT part is booked as an ordinary payment, with no edit callback.
    if (!reduction.vatPart)
        return GenerateOPBuchung(reduction.args);
    posting::PartnerBookingContext c = bookingContext();
    c.BookingText = reduction.args.Text;
    // The at-rate writer takes the side's kind as an argument instead of being chosen by side.
    return writers_.GenerateOPBuchungAtRate(side_.kind, reduction.args, *reduction.vatPart, c);
}

int PaymentBookingWriter::GenerateKursDiffBuchung(const posting::PartnerBookingArgs& args)
{
    const posting::PartnerBookingContext c = bookingContext();
    return side_.kind == books::AccountKind::Debtor ? writers_.GenerateKursDiffBuchungDebitoren(args, c)
                                                    : writers_.GenerateKursDiffBuchungKreditoren(args, c);
}

Money PaymentBookingWriter::Berechne_Kursdifferenz(Money Betrag, Money BasisBetrag, const QString& FW, double& AktKurs)
{
    // The base currency is read from the bookkeeping state at each call.
    const posting::KursDifferenz result =
        exchange_.Berechne_Kursdifferenz(Betrag, BasisBetrag, FW, context_.State().AktBasisWaehrung, AktKurs);
    KursDiff_Prozent = result.KursDiff_Prozent;
    // AktKurs is overwritten unconditionally. It stays unchanged when there is no rate only if the
    // result carries the passed-in rate back.
    AktKurs = result.AktKurs;
    return result.Differenz;
}

}  // namespace partners
