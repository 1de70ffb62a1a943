#include "posting/OpenItemStages.h"

#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "platform/core/Clock.h"

#include <utility>

namespace posting {

using platform::Money;

OpenItemStages::OpenItemStages(books::Context& context, JournalWriter& journal, BookingRowWriter& rowWriter)
    : context_(context)
    , settlements_(context, journal, rowWriter)
    , corrections_(context.UniDBConnection1(), journal)
    , vatHooks_(context, settlements_, corrections_)
    , items_(context, journal)
    , invoices_(items_)
    , settlement_(context, journal, items_, vatHooks_)
{
}

// An invoice or a credit note gives its item its rows at its rate. Under the cash basis an invoice
// parks its VAT and revenue for its debtor item; a credit note (revenue debited) naming an item
// that holds some parked, or making a credit item of its own (it names no invoice, or one paid and
// gone), parks its own share for the item, not on the real accounts: the money it reduces was
// never received, or has not gone back yet, and it falls due when the item is settled.
void OpenItemStages::holdItemShare(PostingEngine& engine, JournalEntry& entry)
{
    held_.clear();
    const books::BookkeepingState& state = context_.State();
    const ItemChange& item = engine.Posting().Item;
    const bool split = engine.Input().Split;
    if (item.OP_Nr == 0 || item.released || !item.holds || split)
        return;
    const EngineState& e = engine.Engine();
    const books::TKonto& soll = *e.AktKontoObj_Soll;
    const books::TKonto& haben = *e.AktKontoObj_Haben;
    const PostingState& p = engine.Posting();
    // A code naming both tax accounts moves its tax between them, not with the partner (an
    // acquisition tax): only the net is the item's, and only the revenue waits for the money. A
    // discount code's tax is the partner's and waits too.
    const bool taxBetweenAccounts = p.VStandUSt && p.AktMwStDataDA && p.AktMwStDataDA->Skonto == 0;
    const Money rate = ParkedRate(e.MwStBuchung && p.AktMwStDataDA ? p.AktMwStDataDA->Prozent : 0.0);
    if (item.side == books::AccountKind::Debtor && !state.SollVersteuerung) {
        int revenueNr = 0;
        if (CashBasisApplies(state.SollVersteuerung, e.MwStBuchung, soll, haben, split))
            revenueNr = haben.Konto_Nr;
        else if (e.DebitorImHaben && !soll.isPartner() && soll.ledgerColumnNr() == 4
                 && (item.newCredit ? e.MwStBuchung : settlements_.holdsParked(item.OP_Nr)))
            revenueNr = soll.Konto_Nr;
        if (revenueNr != 0)
            ParkCashBasisRows(entry, CashBasisAccounts::of(state), taxBetweenAccounts ? 0 : p.Akt_MwSt_Nr, revenueNr, rate);
    }
    const int collective = item.side == books::AccountKind::Debtor ? state.DebitorKonto_Nr : state.KreditorKonto_Nr;
    std::vector<int> notThePartners;
    if (taxBetweenAccounts)
        notThePartners = {p.Akt_Vorsteuer_Nr, p.Akt_MwSt_Nr};
    held_ = HeldRowsOf(entry, item.side, collective, rate, notThePartners);
}

void OpenItemStages::settleItemShare(PostingEngine& engine)
{
    const ItemChange& item = engine.Posting().Item;
    if (item.OP_Nr == 0 || item.released)
        return;
    const SettlementVoucher voucher{engine.Beleg_Nr(), engine.Input().BelegDatum, engine.BookingDate(),
                                    engine.Input().Text};
    const bool held = !held_.empty();
    if (held) {
        Money given;
        for (const HeldAmount& amount : held_)
            given += amount.BasisBetrag;
        // In the item's currency its rows stand for what the booking moved its open amount by.
        settlements_.hold(item.side, item.OP_Nr, std::exchange(held_, {}),
                          item.foreign ? std::optional<Money>(item.openAfter - item.openBefore) : std::nullopt);
        // An invoice added to money the item stood for (a payment booked under its voucher before)
        // is settled by that money as far as it goes. An item the booking made holds only what it
        // gave it: nothing to read back where that is its open amount.
        if (!item.gone && !item.foreign && !(item.made && given == item.openAfter))
            settlements_.settleBeyondOpen(item.side, voucher, item.OP_Nr, item.openAfter);
    }
    // A credit note or a negative invoice keeps its share with the item, also one that turns it
    // into a credit: what goes beyond the open amount counts when the money goes back. One that
    // deletes the item settles all the item holds. A booking that gives it nothing and brings the
    // item nearer to 0 (a refund or a payment booked on the partner's other side) takes its share.
    const bool reduces = item.openAfter.abs() < item.openBefore.abs();
    if (held ? !item.gone : !(reduces || item.gone))
        return;
    settlements_.settle(item.side, voucher,
                        {{item.OP_Nr, item.openBefore - item.openAfter, item.openBefore, held || item.gone}});
}

}  // namespace posting
