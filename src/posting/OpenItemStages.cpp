#include "posting/OpenItemStages.h"

#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "platform/core/Clock.h"

#include <utility>

namespace posting {

OpenItemStages::OpenItemStages(books::Context& context, JournalWriter& journal, BookingRowWriter& rowWriter)
    : context_(context)
    , cashBasis_(context.UniDBConnection1(), journal, rowWriter)
    , corrections_(context.UniDBConnection1(), journal)
    , vatHooks_(context, cashBasis_, corrections_)
    , items_(context, journal)
    , invoices_(items_)
    , settlement_(context, journal, items_, vatHooks_)
{
}

// An invoice parks its VAT and revenue for its item; a credit note (revenue debited) naming an
// item that holds some parked takes its own share off what is parked, not off the real accounts:
// the money it reduces was never received.
void OpenItemStages::moveCashBasisVat(PostingEngine& engine, JournalEntry& entry)
{
    parking_.clear();
    const books::BookkeepingState& state = context_.State();
    const DebtorItemChange& item = engine.Posting().DebtorItem;
    if (state.SollVersteuerung || item.OP_Nr == 0)
        return;
    const EngineState& e = engine.Engine();
    const books::TKonto& soll = *e.AktKontoObj_Soll;
    const books::TKonto& haben = *e.AktKontoObj_Haben;
    const bool split = engine.Input().Split;
    int revenueNr = 0;
    if (CashBasisApplies(state.SollVersteuerung, e.MwStBuchung, soll, haben, split))
        revenueNr = haben.Konto_Nr;
    else if (!item.released && e.DebitorImHaben && !soll.isPartner() && soll.ledgerColumnNr() == 4 && !split
             && cashBasis_.holdsParked(item.OP_Nr))
        revenueNr = soll.Konto_Nr;
    if (revenueNr != 0)
        parking_ = ParkCashBasisRows(entry, CashBasisAccounts::of(state), engine.Posting().Akt_MwSt_Nr, revenueNr);
}

void OpenItemStages::settleCashBasisVat(PostingEngine& engine)
{
    const DebtorItemChange& item = engine.Posting().DebtorItem;
    if (context_.State().SollVersteuerung || item.OP_Nr == 0)
        return;
    const bool parked = !parking_.empty();
    if (parked)
        cashBasis_.Parked().add(item.OP_Nr, std::exchange(parking_, {}));
    // A booking that is neither invoice nor credit note and brings the item nearer to 0 (a payment
    // booked on the debtor's debit side) receives its share; one that deletes the item all that is left.
    const bool reduces = item.openAfter.abs() < item.openBefore.abs();
    if (item.released || (parked && !item.gone) || (!reduces && !item.gone))
        return;
    const CashBasisRelease release{item.OP_Nr, engine.Input().Beleg_Nr, engine.Input().BelegDatum,
                                   context_.clock().today(), engine.Input().Text,
                                   {item.openBefore - item.openAfter, item.openBefore, item.gone}};
    cashBasis_.releaseAtPayment(release, context_.State(), context_.ContoCollection().get());
}

}  // namespace posting
