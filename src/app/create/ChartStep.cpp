/*
 * Runs the chart-of-accounts step. For a bookkeeping still in set-up it first copies the template
 * and enables the menus. It then reloads the account collection and, for a new bookkeeping,
 * completes the set-up through the shell. BH_New is the flag that BookkeepingCreation sets and
 * this step clears only at the very end.
 */
#include "app/create/ChartStep.h"

#include "app/Session.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/BookkeepingCreationShell.h"
#include "app/create/KPInKonto.h"
#include "books/BookkeepingState.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace app {

ChartStep::ChartStep(Session& session, ChartStepShell& shell)
    : session_(session)
    , shell_(shell)
{
}

bool ChartStep::sbKontenrahmenClick()
{
    books::BookkeepingState& state = session_.State();
    if (state.BH_New) {
        // A failed copy returns before any menu is enabled, and BH_New stays true.
        if (!copyChartTemplate())
            return false;
        shell_.enableBookkeepingMenus();
    }
    books::ContoCollectionLoader& loader = session_.ContoLoader();
    // The opening-balance list loads only when the account collection has loaded.
    if (!loader.LoadInCS() || !loader.LoadInEroeffnungList())
        return false;
    shell_.enableBalanceEntries();
    loader.LoadTree();
    if (state.BH_New) {
        shell_.completeNewBookkeeping(state);
        // BH_New is cleared only after completion, so a failure earlier leaves the step
        // repeatable; a second KPInKonto finds Konto filled and copies nothing.
        state.BH_New = false;
    }
    return true;
}

bool ChartStep::copyChartTemplate()
{
    const books::BookkeepingState& state = session_.State();
    try {
        // KPInKonto throws DbError also for a chart type without a template, so that case gets the
        // same message.
        KPInKonto(session_.UniDBConnection1(), state.Kontenplan_ID, state.UStFrei);
        return true;
    } catch (const platform::db::DbError& error) {
        session_.prompts().message(books::messages::dbErrorWith(error),
                                   platform::MessageKind::Error);
        return false;
    }
}

}  // namespace app
