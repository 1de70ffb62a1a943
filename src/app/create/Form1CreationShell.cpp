/*
 * Implements the creation shell on the main window, which is looked up through the session on each
 * call. Most methods forward to the form; the rest switch single entries of its menu table. Two
 * flags keep the VAT statement entries chosen at creation, because completeNewBookkeeping applies
 * the opened state first and then puts them back. installCreationCommands binds the two commands
 * to the session's BookkeepingCreation.
 */
#include "app/create/Form1CreationShell.h"

#include "app/DatabaseName.h"
#include "app/Session.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/TNewBH.h"
#include "books/BookkeepingState.h"
#include "platform/ui/ModalDialogs.h"

namespace app {

Form1CreationShell::Form1CreationShell(Session& session)
    : session_(session)
{
}

TForm1& Form1CreationShell::form() const
{
    return session_.Form1();
}

std::optional<QString> Form1CreationShell::chooseDatabase()
{
    return form().chooseDatabase();
}

platform::db::ConnectionParams Form1CreationShell::connectionParams(const QString& database) const
{
    return form().connectionParams(database);
}

QString Form1CreationShell::caption() const
{
    return form().caption();
}

void Form1CreationShell::setCaption(const QString& caption)
{
    form().setCaption(caption);
}

void Form1CreationShell::setStatusText(const QString& text)
{
    form().setStatusText(text);
}

void Form1CreationShell::applyOpenedState(const books::BookkeepingState& state)
{
    form().applyOpenedState(state);
}

void Form1CreationShell::applyClosedState()
{
    form().applyClosedState();
}

void Form1CreationShell::restoreGridLayouts()
{
    form().restoreGridLayouts();
}

void Form1CreationShell::closeWorkingWindows()
{
    form().closeWorkingWindows();
}

QString Form1CreationShell::newDatabaseName(const QString& localPath, const QString& fileName) const
{
    const TDBLogin& login = session_.DBLogin();
    // In multi-user mode the name is built from the server address, the server path and the file
    // name; otherwise the local path is the database name.
    return login.MultiUser ? serverDatabaseName(login.IPServer, login.LocalServerPath, fileName) : localPath;
}

void Form1CreationShell::showNewBookkeepingDialog(TNewBH& dialog)
{
    session_.dialogs().showModal(dialog);
}

void Form1CreationShell::setVatStatementEntries(bool effektiv, bool saldo)
{
    // Stored so that completeNewBookkeeping can set the same entries again later.
    effektivEntry_ = effektiv;
    saldoEntry_ = saldo;
    form().Menus.setEnabled(MenuEntry::mEffMwSt, effektiv);
    form().Menus.setEnabled(MenuEntry::mSaldo, saldo);
}

void Form1CreationShell::enableChartCommand()
{
    form().Menus.setEnabled(MenuEntry::sbKontenrahmen, true);
}

// The windows beside the main window read the foreign-currency and VAT switches from the state
// when they are shown; the main window's own entries are switched here.
void Form1CreationShell::applyNewBookkeepingPresentation(const books::BookkeepingState& state)
{
    MainMenuState& menus = form().Menus;
    // These three entries are always enabled, while the four currency entries follow KPandFW.
    for (MenuEntry entry : {MenuEntry::mMwSt, MenuEntry::MehrwertsteuerTabelle2, MenuEntry::Buchhaltung2})
        menus.setEnabled(entry, true);
    for (MenuEntry entry : {MenuEntry::WechselkursTabelle2, MenuEntry::Wechselkursdifferenzenerstellen1,
                            MenuEntry::BilanzmitzweiterWaehrung1, MenuEntry::BilanzmitzweiterWaehrung2})
        menus.setEnabled(entry, state.KPandFW);
}

void Form1CreationShell::restoreWorkingGridLayouts()
{
    form().Layouts().restoreAtCreation();
}

void Form1CreationShell::enableBookkeepingMenus()
{
    // Each listed entry is enabled one by one; nothing is disabled here.
    for (MenuEntry entry : {MenuEntry::Buchhaltung1, MenuEntry::Stammdaten1, MenuEntry::Transaktionen1,
                            MenuEntry::Auswertungen1, MenuEntry::Reports1, MenuEntry::Einstellungen1,
                            MenuEntry::NeueBuchungsperiode1, MenuEntry::Speichern1, MenuEntry::Passwort1,
                            MenuEntry::ImportBrevaloDB})
        form().Menus.setEnabled(entry, true);
}

void Form1CreationShell::enableBalanceEntries()
{
    form().Menus.setEnabled(MenuEntry::Bilanz1, true);
    form().Menus.setEnabled(MenuEntry::Bilanz2, true);
    // ER1 is disabled while both balance entries are enabled.
    form().Menus.setEnabled(MenuEntry::ER1, false);
}

// The new bookkeeping ends in the state of an opened one, except for the VAT statement entry of
// the chosen method, and shows the journal.
void Form1CreationShell::completeNewBookkeeping(const books::BookkeepingState& state)
{
    // Whatever applyOpenedState sets for mEffMwSt and mSaldo, the stored flags applied next decide
    // them.
    form().applyOpenedState(state);
    setVatStatementEntries(effektivEntry_, saldoEntry_);
    // The journal command runs when one is installed; otherwise the journal page is only selected.
    if (form().hasCommand(Command::sbBuchungClick))
        form().run(Command::sbBuchungClick);
    else
        form().ActivePage = TForm1::Page::TopBuchungen;
}

void installCreationCommands(Session& session)
{
    TForm1& form = session.Form1();
    BookkeepingCreation& creation = session.Creation();
    // Both lambdas hold a reference to the session's BookkeepingCreation and drop the results of
    // Neu1Click and of the chart step.
    form.setCommand(Command::Neu1Click, [&creation] { creation.Neu1Click(); });
    form.setCommand(Command::sbKontenrahmenClick, [&creation] { creation.Chart().sbKontenrahmenClick(); });
}

}  // namespace app
