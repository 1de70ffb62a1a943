#include "posting/OpenItemSettlement.h"

#include "books/Messages.h"
#include "posting/NewOpenItem.h"
#include "posting/OpenItemBook.h"
#include "posting/ItemSettlements.h"
#include "posting/PaymentVatHooks.h"
#include "posting/PostingLayout.h"
#include "posting/PostingEngine.h"

#include "books/AccountCategory.h"
#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "platform/core/Clock.h"
#include "platform/core/NoneMarker.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace posting {
namespace {

using platform::Money;

const books::TKonto& partnerOf(const EngineState& e, books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? *e.AktKontoObj_Haben : *e.AktKontoObj_Soll;
}

// The money or offset account: a debtor's debit, a creditor's credit side.
const books::TKonto& counterOf(const EngineState& e, books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? *e.AktKontoObj_Soll : *e.AktKontoObj_Haben;
}

bool hasVatCode(const books::TKonto& konto)
{
    return !konto.MwSt_Code.isEmpty() && !platform::NoneMarker::isNone(konto.MwSt_Code);
}

}  // namespace

OpenItemSettlement::OpenItemSettlement(books::Context& context, JournalWriter& journal, OpenItemBook& items,
                                       PaymentVatHooks& hooks)
    : context_(context)
    , items_(items)
    , hooks_(&hooks)
    , writers_(journal)
    , exchange_(context.UniDBConnection1(), context.prompts())
    , rates_(context.UniDBConnection1())
{
}

void OpenItemSettlement::lookUpOpenItem(PostingEngine& engine)
{
    found_.reset();
    const EngineState& e = engine.Engine();
    if (context_.State().BH_NewPeriod)
        return;
    const QString voucher = engine.Input().OPBeleg_Nr.value_or(QString());
    if (e.KreditorImSoll)
        found_ = items_.find(books::AccountKind::Creditor, e.AktKontoObj_Soll->Konto_Nr, voucher);
    else if (e.DebitorImHaben)
        found_ = items_.find(books::AccountKind::Debtor, e.AktKontoObj_Haben->Konto_Nr, voucher);
}

std::optional<PostingOutcome> OpenItemSettlement::settleOpenItems(PostingEngine& engine)
{
    if (context_.State().BH_NewPeriod)
        return std::nullopt;
    const books::AccountKind side = engine.Engine().DebitorImHaben ? books::AccountKind::Debtor : books::AccountKind::Creditor;
    if (!found_) {
        createCreditItem(engine, side);
        return std::nullopt;
    }
    bool rateMissing = false;
    const SettlementInput input = inputFor(engine, side, rateMissing);
    const SettlementPlan plan = PlanSettlement(input);
    // Said once: by the refusal of a rest that cannot be valued, else here.
    if (rateMissing && plan.refusal != books::messages::kRateMissing)
        context_.prompts().message(books::messages::kRateMissing, platform::MessageKind::Warning);
    if (plan.kind == SettlementKind::Refused)
        return PostingOutcome::refused(plan.refusal);
    PostingOutcome outcome = write(engine, side, input, plan);
    if (plan.kind == SettlementKind::Reduction)
        return std::nullopt;
    return outcome;
}

SettlementInput OpenItemSettlement::inputFor(PostingEngine& engine, books::AccountKind side, bool& rateMissing)
{
    const books::BookkeepingState& state = context_.State();
    const EngineState& e = engine.Engine();
    const PostingState& p = engine.Posting();
    const bool debtor = side == books::AccountKind::Debtor;
    const books::TKonto& partner = partnerOf(e, side);
    const books::TKonto& counter = counterOf(e, side);

    SettlementInput in;
    in.side = side;
    in.item = *found_;
    in.partnerText = QStringLiteral("%1 %2").arg(partner.Konto_Nr).arg(partner.Konto_Name);
    in.SkontoProzent = partner.SkontoSatz;
    in.AusbuchenProzent = debtor ? partner.AusbuchenProzent : 0.0;
    in.foreignPartner = debtor ? e.Haben_PersonKursKonto : e.Soll_PersonKursKonto;
    if (state.KPandFW) {
        if (in.foreignPartner) {
            // A payment converted at its own rate, or given with its base amount, values the
            // item at that rate; the table's rate of today would book a difference it never had.
            const auto difference =
                e.Kurs > 0.0 ? std::optional(ExchangeDifference::atKurs(in.item.OffenerBetrag, in.item.OffenerBasisBetrag, e.Kurs))
                             : exchange_.compute(in.item.OffenerBetrag, in.item.OffenerBasisBetrag,
                                                 partner.FremdWaehrung, state.AktBasisWaehrung);
            rateMissing = !difference;
            if (difference) {
                in.Kursdifferenz = difference->Differenz;
                in.KursDiff_Prozent = difference->KursDiff_Prozent;
                in.ActKurs = difference->AktKurs;
            }
        } else if (counter.isForeignCurrency()) {
            if (const auto rate = rates_.convert(Money::fromWhole(1), state.AktBasisWaehrung, counter.FremdWaehrung))
                in.ActKurs = rate->Kurs;
        }
    }
    (debtor ? KursBuchungs_Betrag_D : KursBuchungs_Betrag_K) = in.Kursdifferenz;
    KursDiff_Prozent = in.KursDiff_Prozent;

    const int spalte = counter.ledgerColumnNr();
    in.counter = {counter.Konto_Nr, counter.Konto_Name, spalte};
    in.accounts = SettlementAccounts::of(state, side);
    if (debtor) {
        const bool AufwandUStSoll = e.MwStBuchung && p.AktMwStDataDA && p.AktMwStDataDA->Umsatzsteuer_Konto_Nr != 0
                                    && spalte == 3;
        in.BankZahlung = spalte >= 1 && spalte <= 3 && !AufwandUStSoll;
    } else {
        in.BankZahlung = spalte == 1 || spalte == 2 || spalte == 4;
    }
    // A discount booked on its own (the discount account without a VAT code) is written as every
    // discount is: against the collective account. Typed against the item, it is the item's
    // discount and falls on what each rate holds. As the journal of a payment comes back from a
    // CSV file (settling as booked), it is the net part of one whose tax is a line of its own, and
    // settles the item as part of that payment.
    if (!e.MwStBuchung && counter.Konto_Nr == in.accounts.discount.Nr) {
        in.BankZahlung = true;
        in.discountLine = !engine.Input().SettlesAsBooked;
    } else if (e.MwStBuchung && engine.Input().SettlesAsBooked && p.AktMwStDataDA
               && (counter.Konto_Nr == in.accounts.discount.Nr
                   || (debtor && !state.SollVersteuerung && counter.Konto_Nr == state.ErtragIstVKonto_Nr))) {
        // The discount of an item of several rates at one of them, as a journal read back holds
        // it: net and tax one line, its code naming the rate; on the interim revenue account where
        // it stood parked (written off, or a discount line: no money came in), else it was part of
        // a payment.
        in.BankZahlung = true;
        in.discountLine = true;
        in.reducedRate = ParkedRate(p.AktMwStDataDA->Prozent);
        in.reducedBesidePayment = counter.Konto_Nr == in.accounts.discount.Nr;
    }
    in.BasisBetrag = p.InsertBetrag;
    in.FWBetrag = p.InsertFWBetrag;
    std::tie(in.PartnerBasisBetrag, in.PartnerFWBetrag) = PartnerShare(e, p, !debtor, partner.Konto_Nr);
    in.exchangeBooking = p.PersonKontoKursBuchung || p.SachKontoKursBuchung;
    in.Waehrung = engine.Input().Waehrung;
    in.PersonKontoKursBuchung = p.PersonKontoKursBuchung;
    in.bookDebtorNetDiscount = BooksDebtorNetDiscount(state);
    in.BelegDatum = engine.Input().BelegDatum;
    // The day the booking is entered: a journal read back keeps the day it was entered then.
    in.today = engine.BookingDate();
    in.asBooked = engine.Input().SettlesAsBooked;
    if (ItemSettlements* held = hooks_->itemSettlements())
        in.held = held->sharesOf(side, in.item.OP_Nr);
    // A part of a reduction read back that stood parked names the interim account it stood on:
    // the interim revenue account its net, the interim VAT account its tax on the item's tax
    // account.
    const bool interim = counter.Konto_Nr == state.ErtragIstVKonto_Nr || counter.Konto_Nr == state.UStIstVKonto_Nr;
    if (debtor && !state.SollVersteuerung && !e.MwStBuchung && in.asBooked && interim && counter.Konto_Nr != 0) {
        if (counter.Konto_Nr == state.ErtragIstVKonto_Nr) {
            in.parkedPart = in.accounts.discount;
        } else {
            for (const HeldShare& row : in.held)
                if (row.tax && !row.BasisBetrag.isZero())
                    in.parkedPart = SettlementAccount{row.Konto_Nr, row.Konto_Name, 2};
        }
        in.BankZahlung = in.BankZahlung || in.parkedPart.has_value();
    }
    return in;
}

void OpenItemSettlement::createCreditItem(PostingEngine& engine, books::AccountKind side)
{
    const EngineState& e = engine.Engine();
    PostingState& p = engine.Posting();
    const bool personKurs = side == books::AccountKind::Debtor ? e.Haben_PersonKursKonto : e.Soll_PersonKursKonto;
    const int opNr = items_.drawOpNr(side);
    const books::TKonto& partner = partnerOf(e, side);
    // What the booking takes off the partner's own account.
    const auto [share, shareForeign] = PartnerShare(e, p, side == books::AccountKind::Creditor, partner.Konto_Nr);
    const Money open = personKurs ? -shareForeign : -share;
    items_.insert(side, NewOpenItem(opNr, partner, engine.Beleg_Nr(), engine.Input().Text, engine.Input().BelegDatum,
                                    -share, open));
    p.OP_Nr = opNr;
    // A credit note holds its share with its credit item until that is settled: the reduction
    // counts when the money goes back, also for an invoice paid and gone. Money paid without
    // naming an invoice holds none.
    p.Item = {side, opNr, Money(), open, false, false, true, IsCreditNote(side, counterOf(e, side).ledgerColumnNr()),
              personKurs, true};
}

PostingOutcome OpenItemSettlement::write(PostingEngine& engine, books::AccountKind side, const SettlementInput& input,
                                         const SettlementPlan& plan)
{
    const books::OpenItemRow& item = input.item;
    engine.Posting().OP_Nr = item.OP_Nr;
    for (const PlannedBooking& booking : plan.bookings) {
        if (booking.writer == PlannedWriter::ExchangeDifference)
            writeBooking(engine, side, booking);
    }
    const bool payment = plan.kind != SettlementKind::Reduction;
    ItemSettlements* held = hooks_->itemSettlements();
    // A credit note gives the item its share when the booking is written; every other settlement
    // takes its share of what the item holds now. Under the cash basis what is written off of a
    // debtor's item never came in: its discount rows are parked for the item as they are written,
    // and the item's share is taken once they are, so that they cancel it at each rate to the cent.
    const bool creditNote = !payment && IsCreditNote(side, input.counter.Spalte);
    const bool parksWriteOff = held && held->cashBasis() && side == books::AccountKind::Debtor
                               && (plan.writtenOff || plan.discountOnly) && !input.reducedBesidePayment
                               && HoldsParked(input.held);
    // A discount at one rate read back beside its payment stands declared, and leaves what the
    // item holds parked to the payment, which releases it whole.
    const bool leftToThePayment = held && held->cashBasis() && side == books::AccountKind::Debtor
                                  && input.reducedBesidePayment && HoldsParked(input.held);
    const SettlementVoucher voucher{engine.Beleg_Nr(), engine.Input().BelegDatum, engine.BookingDate(),
                                    engine.Input().Text};
    // The payment's own booking carries what its share makes due; a settlement without one books it apart.
    const auto paymentBooking = std::find_if(plan.bookings.begin(), plan.bookings.end(),
                                             [](const PlannedBooking& booking) { return booking.payment; });
    Release release;
    const Money openAfter = plan.deleteItem    ? Money()
                            : plan.changedItem ? plan.changedItem->OffenerBetrag
                                               : item.OffenerBetrag;
    // What the rows a reduction holds for the item stand for of its open amount: what it takes off.
    const std::optional<Money> reducedBy =
        input.foreignPartner ? std::optional<Money>(openAfter - item.OffenerBetrag) : std::nullopt;
    if (held) {
        const bool settles = plan.deleteItem || (payment && plan.kind != SettlementKind::Partial);
        engine.Posting().Item = {side, item.OP_Nr, item.OffenerBetrag, openAfter, plan.deleteItem, !creditNote, false,
                                 creditNote, input.foreignPartner};
        if (!plan.takenAtRate.empty() && !parksWriteOff) {
            if (!leftToThePayment)
                held->hold(side, item.OP_Nr, plan.takenAtRate, reducedBy);
        } else if (!creditNote && !parksWriteOff) {
            const Money paid = payment ? (input.foreignPartner ? input.FWBetrag : input.BasisBetrag)
                                       : (input.foreignPartner ? input.PartnerFWBetrag : input.PartnerBasisBetrag);
            // What the item holds was read for the plan, and nothing changed it since.
            const ItemShare share{item.OP_Nr, paid, item.OffenerBetrag, settles};
            if (paymentBooking != plan.bookings.end())
                release = held->take(side, share, input.held);
            else
                held->book(voucher, held->take(side, share, input.held));
        }
    }
    if (plan.deleteItem)
        items_.remove(side, item.OP_Nr);
    else if (plan.changedItem)
        items_.update(side, *plan.changedItem);
    if (plan.renewIcons)
        items_.renewPartnerIcons(side, item);
    std::vector<HeldAmount> writtenOff;
    const auto parkWriteOff = [&](const PlannedBooking& booking) {
        return ReductionParking(booking, CashBasisAccounts::of(context_.State()), input.accounts.discount.Nr, writtenOff);
    };
    const ItemShare all{item.OP_Nr, Money(), Money(), true};
    for (auto booking = plan.bookings.begin(); booking != plan.bookings.end(); ++booking) {
        if (booking->writer == PlannedWriter::ExchangeDifference)
            continue;
        const EntryEdit edit = parksWriteOff ? parkWriteOff(*booking) : EntryEdit();
        if (booking == paymentBooking && parksWriteOff) {
            // The discount rows written off stand parked: the payment takes all the rest.
            held->hold(side, item.OP_Nr, std::exchange(writtenOff, {}), reducedBy);
            release = held->take(side, {all});
        }
        if (booking != paymentBooking || release.empty()) {
            writeBooking(engine, side, *booking, edit);
            continue;
        }
        // The booking's own rows parked first: the released rows stand on the real accounts.
        writeBooking(engine, side, *booking, [&](JournalEntry& entry) {
            if (edit)
                edit(entry);
            held->addRows(entry, voucher, release);
        });
    }
    // What the payment's booking could not carry.
    if (!release.empty())
        held->book(voucher, release);
    if (parksWriteOff && paymentBooking == plan.bookings.end()) {
        held->hold(side, item.OP_Nr, writtenOff, reducedBy);
        // A credit note settles what is left once its own rows are parked; a discount line that
        // leaves the item open takes its share by the rows it parked alone.
        if (!creditNote && plan.deleteItem)
            held->settle(side, voucher, {all});
    }
    if (!payment)
        return {};

    const books::TKonto& counter = counterOf(engine.Engine(), side);
    PaymentVatCorrection correction;
    correction.Booking_Nr = writers_.Booking_Nr;
    correction.Receipt_Nr = writers_.Receipt_Nr;
    correction.BasisBetrag = input.BasisBetrag;
    correction.Konto_Nr = counter.Konto_Nr;
    correction.MwSt_Code = counter.MwSt_Code;
    if (plan.kind != SettlementKind::Partial)
        correction.SkontoBetrag = plan.SkontoBetrag;
    if (side == books::AccountKind::Debtor) {
        correction.AnlageVStBooking = books::category::isFixedAsset(counter.Kategorie) && hasVatCode(counter);
        correction.AufwandVStBooking = input.counter.Spalte == 3 && hasVatCode(counter);
    } else {
        correction.ErtragUStBooking = input.counter.Spalte == 4 && hasVatCode(counter);
    }
    hooks_->correctPaymentVat(engine, correction);
    return {PostingResult::PaymentPosted, {}, {}, writers_.Booking_Nr};
}

void OpenItemSettlement::writeBooking(PostingEngine& engine, books::AccountKind side, const PlannedBooking& booking,
                                      const EntryEdit& edit)
{
    const books::TKonto& partner = partnerOf(engine.Engine(), side);
    const PostingState& p = engine.Posting();
    PartnerBookingContext context;
    context.Partner_Nr = partner.Konto_Nr;
    context.PartnerName = partner.Konto_Name;
    context.PersonKontoKursBuchung = p.PersonKontoKursBuchung;
    context.SachKontoKursBuchung = p.SachKontoKursBuchung;
    context.BelegDatum = engine.Input().BelegDatum;
    context.BuchungsDatum = engine.BookingDate();
    context.Beleg_Nr = engine.Beleg_Nr();
    context.OPBeleg_Nr = engine.Input().OPBeleg_Nr;
    context.KostenStelle_ID = engine.Input().OPBeleg_Nr.value_or(QString());
    context.BookingText = engine.Input().Text;
    // The engine's debtor writer never marks a "Kursbuchung".
    context.MarkKursbuchung = side != books::AccountKind::Debtor;
    context.OP_Nr = p.OP_Nr;
    writers_.write(side, booking, context, engine.RowWriter(), edit);
}

}  // namespace posting
