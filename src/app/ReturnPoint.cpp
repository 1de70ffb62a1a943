/*
 * Records the open bookkeeping's database and main-window page, then reopens that database and
 * reruns the command that fills the page; with nothing open the point stays empty and returning
 * does nothing.
 */
#include "app/ReturnPoint.h"

#include "app/Session.h"
#include "books/BookkeepingState.h"

namespace app {

ReturnPoint ReturnPoint::current(Session& session)
{
    ReturnPoint point;
    const books::BookkeepingState& state = session.State();
    if (state.BH_Opened) {
        point.database_ = state.BH_FileName;
        point.page_ = session.Form1().ActivePage;
    }
    return point;
}

bool ReturnPoint::returnTo(Session& session, BookkeepingLifecycle& lifecycle) const
{
    if (database_.isEmpty())
        return true;
    if (!lifecycle.openDatabase(database_))
        return false;
    showPage(session.Form1(), page_);
    return true;
}

void ReturnPoint::showPage(TForm1& form, TForm1::Page page)
{
    const std::optional<Command> command = TForm1::commandShowing(page);
    // A page without a showing command, or whose command the window lacks, stays as the opening
    // left it.
    if (command && form.hasCommand(*command))
        form.run(*command);
}

}  // namespace app
