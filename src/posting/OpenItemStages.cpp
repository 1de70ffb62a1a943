#include "posting/OpenItemStages.h"

#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"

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

void OpenItemStages::moveCashBasisVat(PostingEngine& engine, JournalEntry& entry)
{
    const EngineState& e = engine.Engine();
    const books::BookkeepingState& state = context_.State();
    if (!CashBasisApplies(state.SollVersteuerung, e.MwStBuchung, *e.AktKontoObj_Soll, *e.AktKontoObj_Haben,
                          engine.Input().Split))
        return;
    ParkCashBasisRows(entry, CashBasisAccounts::of(state), engine.Posting().Akt_MwSt_Nr,
                      e.AktKontoObj_Haben->Konto_Nr);
}

}  // namespace posting
