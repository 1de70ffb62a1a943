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

// An invoice parks its VAT and revenue for its item; a credit note (revenue debited) naming an
// item that holds some parked, or making a credit item of its own (it names no invoice, or one
// paid and gone), parks its own share for the item, not on the real accounts: the money it
// reduces was never received, or has not gone back yet, and it falls due when the item is settled.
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
             && (item.newCredit ? e.MwStBuchung : settlements_.holdsParked(item.OP_Nr)))
        revenueNr = soll.Konto_Nr;
    // A code naming both tax accounts moves its tax between them, not with the partner (an
    // acquisition tax): only the revenue waits for the money. A discount code's tax is the
    // partner's and waits too.
    const PostingState& p = engine.Posting();
    const bool taxBetweenAccounts = p.VStandUSt && p.AktMwStDataDA && p.AktMwStDataDA->Skonto == 0;
    if (revenueNr != 0)
        parking_ = ParkCashBasisRows(entry, CashBasisAccounts::of(state), taxBetweenAccounts ? 0 : p.Akt_MwSt_Nr,
                                     revenueNr, ParkedRate(p.AktMwStDataDA ? p.AktMwStDataDA->Prozent : 0.0));
}

void OpenItemStages::settleCashBasisVat(PostingEngine& engine)
{
    const DebtorItemChange& item = engine.Posting().DebtorItem;
    if (context_.State().SollVersteuerung || item.OP_Nr == 0 || item.released)
        return;
    const bool parked = !parking_.empty();
    if (parked)
        settlements_.park(item.OP_Nr, std::exchange(parking_, {}));
    // A credit note or a negative invoice keeps its share with the item, also one that turns it
    // into a credit: what goes beyond the open amount counts when the money goes back. One that
    // deletes the item settles all the item holds. A booking that parks nothing and brings the item
    // nearer to 0 (a refund or a payment booked on the debtor's debit side) receives its share.
    const bool reduces = item.openAfter.abs() < item.openBefore.abs();
    if (parked ? !item.gone : !(reduces || item.gone))
        return;
    const SettlementVoucher voucher{engine.Beleg_Nr(), engine.Input().BelegDatum, context_.clock().today(),
                                    engine.Input().Text};
    settlements_.settle(voucher, {{item.OP_Nr, item.openBefore - item.openAfter, item.openBefore, parked || item.gone}});
}

}  // namespace posting
