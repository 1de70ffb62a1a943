/*
 * Lets backup and restore close and reopen the open bookkeeping. close remembers the main window's
 * page and runs its close command; reopen opens the file and returns to that page.
 */
#include "app/ExchangeBookkeeping.h"

#include "app/DatabaseName.h"
#include "app/ReturnPoint.h"
#include "app/Session.h"
#include "app/TForm1.h"
#include "books/BookkeepingState.h"

namespace app {

QString ExchangeBookkeeping::openFile() const
{
    // A server database name contains "/3050:", so it yields an empty result, just like having no
    // bookkeeping open.
    const books::BookkeepingState& state = session_.State();
    // A bookkeeping on a server is no file of this computer.
    if (!state.BH_Opened || state.BH_FileName.contains(QStringLiteral("/") + kServerPort + QLatin1Char(':')))
        return {};
    return state.BH_FileName;
}

bool ExchangeBookkeeping::close()
{
    pageBeforeClosing_ = session_.Form1().ActivePage;
    session_.Form1().Lifecycle().sbCloseClick();
    // Success is read from the state afterwards, because the close command returns nothing.
    return !session_.State().BH_Opened;
}

bool ExchangeBookkeeping::reopen(const QString& file)
{
    // On failure the remembered page is not shown.
    if (!session_.Form1().Lifecycle().openDatabase(file))
        return false;
    ReturnPoint::showPage(session_.Form1(), pageBeforeClosing_);
    return true;
}

}  // namespace app
