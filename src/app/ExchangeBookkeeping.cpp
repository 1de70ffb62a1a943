#include "app/ExchangeBookkeeping.h"

#include "app/DatabaseName.h"
#include "app/Session.h"
#include "app/TForm1.h"

namespace app {

QString ExchangeBookkeeping::openFile() const
{
    const books::BookkeepingState& state = session_.State();
    // A bookkeeping on a server is no file of this computer.
    if (!state.BH_Opened || state.BH_FileName.contains(QStringLiteral("/") + kServerPort + QLatin1Char(':')))
        return {};
    return state.BH_FileName;
}

bool ExchangeBookkeeping::close()
{
    session_.Form1().Lifecycle().sbCloseClick();
    return !session_.State().BH_Opened;
}

bool ExchangeBookkeeping::reopen(const QString& file)
{
    return session_.Form1().Lifecycle().openDatabase(file);
}

}  // namespace app
