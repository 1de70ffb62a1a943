/*
 * Connects the statements (balance sheet, income statement, BWA, trial balance, VAT) to the main
 * window and the print dispatch. The shell lets closing::Statements set the status text, the
 * active page and LastTS, and show the VAT code page. Print commands first show their page and
 * then run PrintClick, so the dispatch reads the page that was just selected. BWA and trial
 * balance instead set a dispatch flag, show their query dialog and clear the flag again if it was
 * cancelled. The branches installed last carry out the actual prints.
 */
#include "app/print/StatementCommands.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintDispatch.h"
#include "closing/Statements.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"

namespace app {

using books::Command;
using Branch = PrintDispatch::StatementBranch;

closing::StatementShell statementShell(Session& session)
{
    closing::StatementShell shell;
    shell.setStatusText = [&session](const QString& text) { session.Form1().StatusText = text; };
    shell.showPage = [&session](closing::StatementPage page) {
        // Any page other than Bilanz shows the income statement.
        session.Form1().ActivePage =
            page == closing::StatementPage::Bilanz ? TForm1::Page::Bilanz : TForm1::Page::Erfolgsrechnung;
    };
    shell.setLastTS = [&session](const QString& name) { session.Form1().LastTS = name; };
    shell.showVatCodes = [&session] { session.Form1().ActivePage = TForm1::Page::MwStTableCH; };
    return shell;
}

void installStatementCommands(Session& session)
{
    TForm1& form = session.Form1();
    closing::Statements& statements = session.Statements();
    closing::StatementViews& views = statements.Views();
    PrintDispatch& dispatch = session.PrintDispatcher();
    // Printing goes through the form's PrintClick command, so PrintDispatch decides by its flags
    // and the active page.
    const auto print = [&session] { session.Form1().run(Command::PrintClick); };

    form.setCommand(Command::sbBilanzClick, [&views] { views.sbBilanzClick(); });
    form.setCommand(Command::sbGuVClick, [&views] { views.sbGuVClick(); });
    form.setCommand(Command::BilanzmitzweiterWaehrung1Click, [&views] {
        // The page is shown first, then switched to the second currency.
        views.sbBilanzClick();
        views.bZweiteWaehrungBilanzClick();
    });
    form.setCommand(Command::Bilanz2Click, [&views, print] {
        // The page is selected before print, so the dispatch finds Bilanz as the active page.
        views.sbBilanzClick();
        print();
    });
    form.setCommand(Command::BilanzmitzweiterWaehrung2Click, [&views, print] {
        views.sbBilanzClick();
        views.bZweiteWaehrungBilanzClick();
        print();
    });
    form.setCommand(Command::Erfolgsrechnung2Click, [&views, print] {
        views.sbGuVClick();
        print();
    });
    form.setCommand(Command::sbBWAClick, [&session, &statements, &dispatch, print] {
        // The flag is set before the dialog is shown. A cancelled dialog (ExitDlg still true)
        // clears it, so a later PrintClick does not print BWA.
        dispatch.BWA = true;
        closing::TERQuery& query = statements.ERQuery();
        query.Caption = QStringLiteral("BWA");
        query.BWA = true;
        query.FormShow();
        session.dialogs().showModal(query);
        if (query.ExitDlg) {
            dispatch.BWA = false;
            return;
        }
        // The BWA flag is still set, so PrintClick takes the BWA branch, which clears it.
        print();
    });
    form.setCommand(Command::Saldenliste1Click, [&session, &statements, &dispatch, print] {
        // Same order as BWA: the flag is set first and cleared on cancel; otherwise the
        // SaldenListe branch clears it.
        dispatch.SaldenListe = true;
        closing::TSaldenQuery& query = statements.SaldenQuery();
        query.FormShow();
        session.dialogs().showModal(query);
        if (query.ExitDlg) {
            dispatch.SaldenListe = false;
            return;
        }
        print();
    });
    closing::VatCodeTable& vatCodes = statements.VatCodes();
    form.setCommand(Command::sbMWSTClick, [&vatCodes] { vatCodes.sbMWSTClick(); });
    form.setCommand(Command::MehrwertsteuerTabelle2Click, [&vatCodes] { vatCodes.MehrwertsteuerTabelle2Click(); });
    form.setCommand(Command::mEffMwStClick, [&session, &statements] {
        closing::TMwStEffektiv& dialog = statements.MwStEffektiv();
        // FormShow runs before each modal showing, so the dialog starts from its reset state.
        dialog.FormShow();
        session.dialogs().showModal(dialog);
    });
    form.setCommand(Command::mSaldoClick, [&session, &statements] {
        closing::TMwStSaldo& dialog = statements.MwStSaldo();
        dialog.FormShow();
        session.dialogs().showModal(dialog);
    });
    form.setCommand(Command::ErfolgsrechnungMonatsvergleiche1Click,
                    [&statements] { statements.Monatsvergleich().ErfolgsrechnungMonatsvergleiche1Click(); });

    // One-shot requests are cleared before the report runs, so a failing report leaves none behind.
    dispatch.setBranch(Branch::BWA, [&statements, &dispatch] {
        dispatch.BWA = false;
        statements.Reports().printBWA(statements.ERQuery());
    });
    dispatch.setBranch(Branch::SaldenListe, [&statements, &dispatch] {
        dispatch.SaldenListe = false;
        statements.Reports().printSaldenListe();
    });
    dispatch.setBranch(Branch::Erfolgsrechnung,
                       [&statements] { statements.Reports().printErfolgsrechnung(statements.ERQuery()); });
    // The balance sheet branch prints whatever printBilanzPage shows, including the
    // second-currency view set before.
    dispatch.setBranch(Branch::Bilanz, [&statements] { statements.printBilanzPage(); });
}

}  // namespace app
