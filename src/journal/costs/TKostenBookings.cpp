/*
 * Backs the modeless list of posted cost bookings. FormShow reads the headers and lines from the
 * store and bumps a revision counter. The delete handler removes the focused booking inside a
 * transaction, then reads again and keeps the focus near where it was.
 */
#include "journal/costs/TKostenBookings.h"

#include "journal/costs/CostDistribution.h"
#include "journal/costs/CostErrors.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace journal {

TKostenBookings::TKostenBookings(books::Context& context)
    : context_(context)
    , store_(context.UniDBConnection1())
{
}

void TKostenBookings::KostenbuchungenClick()
{
    FormShow();
    if (showWindow_)
        showWindow_();
}

void TKostenBookings::closeWindow()
{
    if (closeWindow_)
        closeWindow_();
}

void TKostenBookings::FormShow()
{
    try {
        Headers = store_.QryKostenBuchung();
        Lines = store_.postedLines();
    } catch (const platform::db::DbError& error) {
        Headers.clear();
        Lines.clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    FocusedRow = Headers.empty() ? -1 : 0;
    ++RowsRevision;
}

void TKostenBookings::cxButton1Click()
{
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(Headers.size())) {
        context_.prompts().message(kKostenbuchungWaehlenText, platform::MessageKind::Warning);
        return;
    }
    if (!context_.prompts().question(kKostenbuchungLoeschenText))
        return;
    const int kBuchungNr = Headers[static_cast<std::size_t>(FocusedRow)].KBuchung_Nr;
    try {
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        store_.removeCostBooking(kBuchungNr);
        transaction.commit();
    } catch (const std::exception& error) {
        showCostWriteError(context_.prompts(), error);
        return;
    }
    const int kept = FocusedRow;
    FormShow();
    // Keeps the same index, or the new last row when the deleted one was last; for example,
    // deleting row 4 of 5 leaves the focus on 3, and deleting the only row gives -1.
    FocusedRow = std::min(kept, static_cast<int>(Headers.size()) - 1);
}

}  // namespace journal
