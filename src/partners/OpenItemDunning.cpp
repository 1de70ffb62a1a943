/*
 * Builds a DunningEscalation for the window's side whenever marks are wanted, and runs it over
 * every item or over the listed rows that have come due. For the listed rows it then copies the
 * new marks into the rows the window holds. Each call builds a fresh escalation with today's date
 * from the context clock, so a window open across midnight marks by the current day.
 */
#include "partners/OpenItemDunning.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/StatusIcons.h"
#include "books/partners/OpenItemState.h"
#include "partners/DunningEscalation.h"
#include "partners/OpenItemRows.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace partners {

using books::OpenItemState;

OpenItemDunning::OpenItemDunning(books::Context& context, books::AccountKind side, books::StatusIcons& icons)
    : context_(context)
    , side_(side)
    , icons_(icons)
{
}

std::optional<DunningEscalation> OpenItemDunning::escalation()
{
    // The escalation works on the account collection; without one no bookkeeping is open and both
    // marking methods do nothing.
    books::TContoCollection* collection = context_.ContoCollection().get();
    if (!collection)
        return std::nullopt;
    // Constructed in place inside the optional; the grace days come from Glob2Mahntage and the
    // icon is the one for state M.
    return std::optional<DunningEscalation>(std::in_place, context_.UniDBConnection1(), *collection,
                                            context_.prompts(), side_, context_.clock().today(),
                                            context_.State().Glob2Mahntage,
                                            icons_.icon(books::iconFileOf(OpenItemState::M)));
}

void OpenItemDunning::markAll()
{
    try {
        if (std::optional<DunningEscalation> escalating = escalation())
            escalating->escalateAll();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void OpenItemDunning::markListed(OpenItemRows& rows)
{
    try {
        std::optional<DunningEscalation> escalating = escalation();
        if (!escalating)
            return;
        // The rows just read tell which items have come due; only those are read again and marked.
        std::vector<int> due;
        // The due test runs on each row's cached fields, so only the items whose mark may change
        // are handed to escalate.
        for (const books::OpenItemRow& row : rows.Items)
            if (escalating->hasComeDue({row.OP_Nr, row.Partner_Nr, row.MahnDatum, row.Status_Sign, row.OffenerBetrag}))
                due.push_back(row.OP_Nr);
        for (const EscalatedItem& marked : escalating->escalate(due)) {
            // A marked item no longer in rows is skipped; each other one gets letter M and the
            // dunning date escalate returned, so the window shows it due without reading it again.
            if (books::OpenItemRow* row = rows.item(marked.opNr)) {
                row->Status_Sign = books::letterOf(OpenItemState::M);
                row->MahnDatum = marked.mahnDatum;
            }
        }
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

}  // namespace partners
