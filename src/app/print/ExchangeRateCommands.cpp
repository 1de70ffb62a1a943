/*
 * Connects the exchange-rate part to the main window. The shell gives closing::ExchangeRates
 * callbacks for the status text, the active page, LastTS and printing. The installer binds the
 * menu commands to the rates object and to rounding. It also registers the rates for clearing and
 * sets the grid prints of the two exchange-rate pages in the print dispatch. Every lambda holds
 * references, so the session must outlive the form and the dispatch.
 */
#include "app/print/ExchangeRateCommands.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintDispatch.h"
#include "closing/RoundingCompensation.h"

namespace app {

using books::Command;

closing::ExchangeRateShell exchangeRateShell(Session& session)
{
    closing::ExchangeRateShell shell;
    shell.setStatusText = [&session](const QString& text) { session.Form1().StatusText = text; };
    shell.showPage = [&session](closing::ExchangeRatePage page) {
        // Any page other than Kurs_Table shows KursBuchungen.
        session.Form1().ActivePage =
            page == closing::ExchangeRatePage::Kurs_Table ? TForm1::Page::Kurs_Table : TForm1::Page::KursBuchungen;
    };
    shell.setLastTS = [&session](const QString& name) { session.Form1().LastTS = name; };
    // Printing goes through the main window's PrintClick command, so PrintDispatch chooses what
    // prints by its flags and the active page.
    shell.printClick = [&session] { session.Form1().run(Command::PrintClick); };
    return shell;
}

void installExchangeRateCommands(Session& session)
{
    TForm1& form = session.Form1();
    closing::ExchangeRates& rates = session.ExchangeRates();
    form.setCommand(Command::sbKursClick, [&rates] { rates.sbKursClick(); });
    form.setCommand(Command::WechselkursTabelle2Click, [&rates] { rates.WechselkursTabelle2Click(); });
    form.setCommand(Command::Wechselkursdifferenzenerstellen1Click,
                    [&rates] { rates.Wechselkursdifferenzenerstellen1Click(); });
    form.setCommand(Command::mRundungClick, [&session] { session.Rounding().mRundungClick(); });
    form.registerWorkingWindow([&rates] { rates.clear(); });

    PrintDispatch& dispatch = session.PrintDispatcher();
    // PrintDispatch uses these page prints only on pages that have no branch of their own.
    dispatch.setPagePrint(TForm1::Page::Kurs_Table, [&rates] { rates.KursTable().cxButton19Click(); });
    dispatch.setPagePrint(TForm1::Page::KursBuchungen, [&rates] { rates.KursBuchungen().cxButton16Click(); });
}

}  // namespace app
