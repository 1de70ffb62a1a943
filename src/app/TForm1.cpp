/*
 * Runs the main window's logic behind its widget. Commands are hooks in a fixed array indexed by
 * Command. This file fills the shell's own hooks, other features add theirs through setCommand,
 * and run() executes them, turning database, money and other exceptions into error messages and
 * lost connections into the reconnect question. Entries become usable through canUse, which joins
 * the menu switches, the hook and commandActs, and status hints and keys go through the same test.
 * FormShow logs in and opens the first bookkeeping. FormClose writes back, detaches both
 * connections and restores the current directory.
 */
#include "app/TForm1.h"

#include "app/DatabaseName.h"
#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TMultiUser.h"
#include "books/BookkeepingState.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "journal/TBookingStapel.h"
#include "platform/core/MoneyError.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Statement.h"
#include "platform/ui/DesktopShell.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>

#include <algorithm>

namespace app {
namespace {

// Command values serve directly as array positions, so each one used here must be below
// kCommandCount.
std::size_t index(Command command)
{
    return static_cast<std::size_t>(command);
}

// A text as an SQL string literal; for the one statement that takes no parameter there.
QString sqlStringLiteral(const QString& text)
{
    // Each single quote is doubled, so the text it's becomes 'it''s' and cannot end the literal
    // early.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

TForm1::TForm1(Session& session)
    : session_(session)
    , lifecycle_(session, *this)
    , layouts_(session.programFolder())
{
    // The journal is shown only when the lifecycle's open returns true; otherwise the page stays
    // as it was.
    setCommand(Command::SpeedButton_Open_Click, [this] {
        if (lifecycle_.SpeedButton_Open_Click())
            showJournalAfterOpening();
    });
    setCommand(Command::sbCloseClick, [this] { lifecycle_.sbCloseClick(); });
    setCommand(Command::Beenden1Click, [this] { Beenden1Click(); });
    setCommand(Command::mPasswordClick, [this] { mPasswordClick(); });
    setCommand(Command::MervoltHilfesystem1Click, [this] { MervoltHilfesystem1Click(); });
    setCommand(Command::mMwStPauschalClick, [this] { mMwStPauschalClick(); });
    setCommand(Command::mMwStSaldoClick, [this] { mMwStSaldoClick(); });
    setCommand(Command::mESRClick, [this] { mESRClick(); });
    setCommand(Command::mWebClick, [this] { mWebClick(); });
    setCommand(Command::sbKontenAnalyseClick, [this] { sbKontenAnalyseClick(); });
    setCommand(Command::About1Click, [this] { About1Click(); });
    // Saving the grid layouts falls to commandActs' default case, so it acts whenever its entry is
    // enabled.
    setCommand(Command::abelleneinstellungenspeichern1Click, [this] { layouts_.saveAll(session_.prompts()); });
}

// An opened bookkeeping shows its journal, not the start page; the status bar keeps the keys of
// the open bookkeeping.
void TForm1::showJournalAfterOpening()
{
    // The journal command writes its own status text; saving the text first and putting it back
    // afterwards keeps the one the opening wrote.
    const QString keys = StatusText;
    run(Command::sbBuchungClick);
    StatusText = keys;
}

void TForm1::setCommand(Command command, std::function<void()> hook)
{
    commands_[index(command)] = std::move(hook);
}

bool TForm1::hasCommand(Command command) const
{
    // None is never runnable, whatever its slot might hold.
    return command != Command::None && static_cast<bool>(commands_[index(command)]);
}

void TForm1::run(Command command)
{
    // A command without a hook is ignored silently, with no message.
    if (!hasCommand(command))
        return;
    // A copy: a command may replace hooks while it runs.
    const std::function<void()> hook = commands_[index(command)];
    try {
        hook();
    } catch (const platform::db::DbError& error) {
        // A lost connection that connectionLost() took over (by reconnecting or closing) needs no
        // further message; any other database error, or one it did not take over, shows its text.
        if (platform::db::isConnectionLost(error) && connectionLost())
            return;
        session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
    } catch (const platform::MoneyError&) {
        // An amount overflow shows the fixed message, not the exception's own text.
        session_.prompts().message(books::messages::kAmountTooLarge, platform::MessageKind::Error);
    } catch (const std::exception& error) {
        session_.prompts().message(QString::fromUtf8(error.what()), platform::MessageKind::Error);
    }
}

std::optional<Command> TForm1::commandShowing(Page page)
{
    switch (page) {
    case Page::TopBuchungen: return Command::sbBuchungClick;
    case Page::Bilanz: return Command::sbBilanzClick;
    case Page::Erfolgsrechnung: return Command::sbGuVClick;
    case Page::Kurs_Table: return Command::sbKursClick;
    case Page::MwStTableCH: return Command::sbMWSTClick;
    case Page::Logo:
    case Page::KursBuchungen: return std::nullopt;
    }
    // Reached only for values outside the enumerators.
    return std::nullopt;
}

bool TForm1::keysAct(const QString& keys) const
{
    // The status texts write the keys in German.
    QString portable = keys.trimmed();
    // E.g. " Strg+B " becomes "Ctrl+B" before it is looked up among the menu keys.
    portable.replace(QStringLiteral("Strg"), QStringLiteral("Ctrl"));
    if (portable == QLatin1String("Ctrl+I"))
        return ActivePage == Page::TopBuchungen && hasCommand(Command::Button_NeueBuchung_Click)
               && commandActs(Command::Button_NeueBuchung_Click);
    // Keys that no entry owns give a null owner and count as not acting.
    const MenuEntryRow* owner = keysOwner(portable);
    return owner && canUse(owner->entry);
}

QStringList TForm1::statusHints() const
{
    QStringList hints;
    // E.g. "   Hilfe=F1   Bilanz=Strg+B" splits on three blanks into "Hilfe=F1" and
    // "Bilanz=Strg+B"; each part stays, in its order, only if the text after its last '=' acts
    // now.
    for (const QString& hint : StatusText.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
        const QString trimmed = hint.trimmed();
        const qsizetype equals = trimmed.lastIndexOf(QLatin1Char('='));
        // equals > 0 drops parts with no '=' (-1) or beginning with it (0).
        if (equals > 0 && keysAct(trimmed.mid(equals + 1)))
            hints << trimmed;
    }
    return hints;
}

bool TForm1::connectionLost()
{
    // Only an opened, connected bookkeeping whose ping fails counts as lost; while the question is
    // already open, nested calls report nothing lost.
    if (askingAboutLostConnection_ || !session_.State().BH_Opened || !session_.UniDBConnection1().isConnected()
        || session_.UniDBConnection1().ping())
        return false;
    askingAboutLostConnection_ = true;
    // The guard clears the flag on every way out, including an exception thrown while reopening.
    const auto asked = qScopeGuard([this] { askingAboutLostConnection_ = false; });
    if (session_.prompts().question(LostConnectionQuestion)) {
        if (lifecycle_.reopenAfterLostConnection())
            showJournalAfterOpening();
        // Caption, page and entries are shown anew whether or not the reopening succeeded.
        windowChanged();
    } else {
        // The bookkeeping is let go before the window closes.
        lifecycle_.dropLostBookkeeping();
        Close();
    }
    // True after either answer, so the caller neither goes on nor shows the database error.
    return true;
}

bool TForm1::isShown(MenuEntry entry) const
{
    const MenuEntryRow& row = menuRow(entry);
    switch (row.shown) {
    // An entry marked shown but placed in no bar (Place::NoBar) still counts as hidden.
    case Shown::Yes: return row.place != Place::NoBar;
    case Shown::No: return false;
    // These entries appear only while the analyser file exists and is executable.
    case Shown::WithAnalyser: return analyserInstalled();
    }
    return false;
}

bool TForm1::canUse(MenuEntry entry) const
{
    const Command command = menuRow(entry).command;
    // An entry without a command depends only on the menu switches; one with a command also needs
    // a hook that acts now.
    return Menus.usable(entry) && (command == Command::None || (hasCommand(command) && commandActs(command)));
}

// Commands whose hook is set but that would do nothing in the current state are not offered.
bool TForm1::commandActs(Command command) const
{
    const books::BookkeepingState& state = session_.State();
    switch (command) {
    case Command::SpeedButton_Open_Click:
        // Opening is offered only while no bookkeeping is open.
        return !state.BH_Opened;
    case Command::sbKontenrahmenClick:
        // A new bookkeeping's chart step completes it; afterwards the step only shows the editor.
        return state.BH_New || session_.ContoLoader().hasChartEditor();
    case Command::Button_NeueBuchung_Click:
        return session_.BookingStapel().b1Buchung;
    case Command::mPasswordClick:
        // Only the administrator may change his own password.
        return ActUserName.compare(TDBLogin::StandardUser, Qt::CaseInsensitive) == 0;
    default:
        return true;
    }
}

void TForm1::click(MenuEntry entry)
{
    // Checked again at the click, so an entry that stopped acting after it was shown runs nothing.
    if (canUse(entry))
        run(menuRow(entry).command);
}

void TForm1::FormCreate()
{
    books::BookkeepingState& state = session_.State();
    // Every bookkeeping flag starts false and the menus start with their closed switches, before
    // the login or any opening.
    state.BH_New = false;
    state.BH_Open = false;
    state.BH_Opened = false;
    state.BH_NewPeriod = false;
    Menus.apply(MenuSwitches{});
    // The date lock starts with the none-marker text.
    state.DatumSperre = platform::NoneMarker::kText;
    // Enter acts as Tab from the start; AppMessage checks this flag on every key.
    state.TabEnter = true;
}

bool TForm1::FormShow()
{
    // The closed status text shows while the login dialog is open.
    StatusText = BookkeepingLifecycle::ClosedStatusText;
    TDBLogin& login = session_.DBLogin();
    session_.dialogs().showModal(login);
    // ExitApplication stays true unless bLoginClick ran to its end, so leaving the login ends the
    // program.
    if (login.ExitApplication) {
        Close();
        return false;
    }
    // The grid texts are read only after a successful login, from the localisation file in the
    // program folder.
    cxLocalizer1 = platform::grid::GridTexts::fromFile(
        session_.programFolder().filePath(QString::fromLatin1(platform::grid::GridTexts::kFileName)));
    // Opening goes through run(), so its errors become messages instead of breaking off the start.
    run(Command::SpeedButton_Open_Click);
    return true;
}

void TForm1::AppMessage(KeyMessage& message, EnterFields& fields)
{
    // Both the main Return key and the keypad's Enter count.
    const bool enter = message.key == Qt::Key_Return || message.key == Qt::Key_Enter;
    // Only key-down events of Enter are changed, and only while TabEnter is on; key-up events and
    // other keys pass unchanged.
    if (!session_.State().TabEnter || !message.keyDown || !enter)
        return;
    const bool onEnterField = std::any_of(kEnterFieldsInCheckOrder.begin(), kEnterFieldsInCheckOrder.end(),
                                          [&](EnterField field) { return fields.hasFocus(field); });
    // Past the last field there is nothing to move on to: Enter confirms the dialog.
    if (message.lastFieldOfDialog && !onEnterField)
        return;
    // The key becomes Tab, so the event moves the focus as Tab would.
    message.key = Qt::Key_Tab;
    // Each check after the previous action: an action that moves the focus may fire the next one.
    for (const EnterField field : kEnterFieldsInCheckOrder) {
        if (fields.hasFocus(field))
            fields.trigger(field);
    }
}

void TForm1::FormKeyDown(Qt::Key key, Qt::KeyboardModifiers shift)
{
    // Only Ctrl alone counts: with Shift or Alt also held, shift differs from ControlModifier and
    // nothing runs.
    if (ActivePage == Page::TopBuchungen && key == Qt::Key_I && shift == Qt::ControlModifier)
        run(Command::Button_NeueBuchung_Click);
}

void TForm1::Beenden1Click()
{
    Close();
}

void TForm1::Close()
{
    // When the widget set CloseWindow, its close runs FormClose; without it FormClose runs
    // directly.
    if (CloseWindow)
        CloseWindow();
    else
        FormClose();
}

void TForm1::FormClose()
{
    platform::db::Connection& bookkeeping = session_.UniDBConnection1();
    // Texts are written back only over a connection that is still connected.
    if (bookkeeping.isConnected()) {
        // The program ends anyway; a failed write is reported and does not keep it running.
        try {
            lifecycle_.writeBackTexts();
        } catch (const platform::db::DbError& error) {
            session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
        }
    }
    // leaveSession runs while both connections are still attached; the detaching and the resets
    // follow it.
    lifecycle_.leaveSession();
    bookkeeping.detach();
    session_.UniDBConnection2().detach();
    session_.ContoCollection().reset();
    session_.State().ESRObject.reset();
    session_.programFolder().restoreCurrentDirectory();
}

void TForm1::FindAllServerDatabases(const QString& root, const QString& mask, bool recurse)
{
    // Names are appended without clearing the list; when recursing, the subfolders' files come
    // before the folder's own, and each entry is a bare file name without its folder.
    const QDir folder(root);
    if (recurse) {
        // Hidden and system folders are searched too, in case-insensitive name order.
        for (const QString& sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase))
            FindAllServerDatabases(folder.filePath(sub), mask, recurse);
    }
    // Sorted by name as the desktop shows a folder; the mask matches regardless of case.
    session_.MultiUser().lbServerDatabases += folder.entryList(
        {mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

std::optional<QString> TForm1::chooseServerDatabase()
{
    TMultiUser& chooser = session_.MultiUser();
    // Only the database folder itself is searched, for files matching *.fdb in any case.
    FindAllServerDatabases(session_.DBLogin().databaseFolder(), QStringLiteral("*.fdb"), false);
    session_.dialogs().showModal(chooser);
    // ExitDlg still set means the chooser was left without a choice.
    if (chooser.ExitDlg)
        return std::nullopt;
    const TDBLogin& login = session_.DBLogin();
    // The connection name is built from the server address, the server-side path and the chosen
    // file.
    return serverDatabaseName(login.IPServer, login.LocalServerPath, chooser.ServerDB);
}

void TForm1::mPasswordClick()
{
    TChangePassword& dialog = session_.ChangePassword();
    session_.dialogs().showModal(dialog);
    // Nothing is changed unless the dialog's checks passed.
    if (dialog.ExitDlg)
        return;
    // Firebird takes no parameter for a password: the text goes in as a quoted literal.
    const QString password = dialog.ePass1;
    try {
        session_.UniDBConnection1().execute(QStringLiteral("alter user SYSDBA password\n") + sqlStringLiteral(password));
    } catch (const platform::db::DbError& error) {
        // On a database error the remembered password stays as it was and no success message
        // follows.
        session_.prompts().message(platform::db::describeDbError(error), platform::MessageKind::Error);
        return;
    }
    // The remembered password follows only when the login user is the administrator, so later
    // connections use the new one.
    if (ActUserName.compare(TDBLogin::StandardUser, Qt::CaseInsensitive) == 0)
        ActPassword = password;
    session_.prompts().message(QStringLiteral("Passwort wurde erfolgreich geändert!"));
}

std::optional<QString> TForm1::chooseDatabase()
{
    // Multi-user mode chooses from the server's folder through the chooser; single-user mode uses
    // a file dialog on the program folder's "DB".
    if (session_.DBLogin().MultiUser)
        return chooseServerDatabase();
    return session_.prompts().openFile(QStringLiteral("Buchhaltung öffnen"),
                                       session_.programFolder().filePath(QStringLiteral("DB")),
                                       QStringLiteral("Brevalo DB (*.fdb)"));
}

platform::db::ConnectionParams TForm1::connectionParams(const QString& database) const
{
    platform::db::ConnectionParams params;
    // Every connection uses the credentials that the login stored.
    params.database = database;
    params.user = ActUserName;
    params.password = ActPassword;
    return params;
}

void TForm1::applyOpenedState(const books::BookkeepingState& state)
{
    // A bookkeeping whose Status is "NewPeriod" opens with the closed-period switch on.
    Menus.apply(MenuSwitches{.open = true,
                             .KPandFW = state.KPandFW,
                             .UStFrei = state.UStFrei,
                             .closedPeriod = state.Status == QStringLiteral("NewPeriod")});
}

std::optional<int> TForm1::fontSizeFor(bool larger, int dotsPerInch)
{
    // E.g. larger at 96 dpi gives 10 points and at 120 gives 12; at 144 it gives nothing, so the
    // designed size stays. With the setting off it is 8 at any resolution.
    if (!larger)
        return 8;
    if (dotsPerInch == 96)
        return 10;
    if (dotsPerInch == 120)
        return 12;
    return std::nullopt;
}

std::optional<int> TForm1::gridFontSize(int dotsPerInch) const
{
    const books::BookkeepingState& state = session_.State();
    // Without an opened bookkeeping no size is returned and the designed one stays.
    return state.BH_Opened ? fontSizeFor(state.Big, dotsPerInch) : std::nullopt;
}

std::optional<int> TForm1::dialogFontSize(int dotsPerInch) const
{
    const books::BookkeepingState& state = session_.State();
    return state.BH_Opened ? fontSizeFor(state.BigDlg, dotsPerInch) : std::nullopt;
}

QString TForm1::booksText() const
{
    const books::BookkeepingState& state = session_.State();
    // It needs a new or opened bookkeeping with a company name; the text is the company, three
    // blanks, then "Periode <begin> bis <end>".
    if (!(state.BH_Opened || state.BH_New) || state.BH_Firma.isEmpty())
        return {};
    return QStringLiteral("%1   Periode %2 bis %3").arg(state.BH_Firma, state.Periode_Beginn, state.Periode_Ende);
}

void TForm1::applyClosedState()
{
    Menus.apply(MenuSwitches{});
    // Closing returns to the start page, with every menu switch at its closed default.
    ActivePage = Page::Logo;
}

void TForm1::openHelpDocument(const QString& fileName)
{
    const QString path = session_.programFolder().filePath(QStringLiteral("Help/") + fileName);
    // A missing file is reported with its native path before the desktop is asked to open it.
    if (!QFileInfo(path).isFile()) {
        session_.prompts().message(QStringLiteral("Das Hilfedokument %1 fehlt im Programmordner.")
                                       .arg(QDir::toNativeSeparators(path)),
                                   platform::MessageKind::Error);
        return;
    }
    // A file that exists but that the desktop cannot open is reported as having no program for PDF
    // documents.
    if (!session_.desktopShell().openDocument(path))
        session_.prompts().message(QStringLiteral("Das Hilfedokument %1 kann nicht angezeigt werden: Auf diesem "
                                                  "Computer ist kein Programm für PDF-Dokumente eingerichtet.")
                                       .arg(QDir::toNativeSeparators(path)),
                                   platform::MessageKind::Error);
}

void TForm1::mWebClick()
{
    // The address is taken from the about box's web label, so both show the same page.
    const QString address = session_.AboutBox().lWeb;
    if (!session_.desktopShell().openUrl(QUrl(address)))
        session_.prompts().message(QStringLiteral("Die Seite %1 kann nicht angezeigt werden: Auf diesem Computer ist "
                                                  "kein Web-Browser eingerichtet.")
                                       .arg(address),
                                   platform::MessageKind::Error);
}

void TForm1::sbKontenAnalyseClick()
{
    // Ledger rows that carry the none-marker get their account's name, so the analyser sees names.
    platform::db::Statement repair(session_.UniDBConnection1(), QStringLiteral(
        "Update KontoPosition Set Konto_Name = (Select Name from Konto where Konto.Konto_Nr = KontoPosition.Konto_Nr)\n"
        "where Konto_Name = :NoName"));
    // The marker is bound as a parameter, unlike the password in mPasswordClick.
    repair.setString(QStringLiteral("NoName"), platform::NoneMarker::kText);
    repair.execute();

    // The repair runs even when the analyser is not installed.
    if (!analyserInstalled())
        return;
    // The analyser connects by itself: the user and the database as arguments, the password
    // in the environment, where the Firebird client looks for it and no other user can read it.
    const books::BookkeepingState& state = session_.State();
    QStringList arguments;
    QProcessEnvironment environment;
    // With no bookkeeping new or open, the analyser starts with no arguments and no credentials.
    if (state.BH_New || state.BH_Open) {
        arguments << ActUserName << state.BH_FileName;
        environment.insert(QStringLiteral("ISC_USER"), ActUserName);
        environment.insert(QStringLiteral("ISC_PASSWORD"), ActPassword);
    }
    session_.desktopShell().startProgram(session_.programFolder().filePath(AnalyserProgram), arguments, environment);
}

bool TForm1::analyserInstalled() const
{
    const QFileInfo program(session_.programFolder().filePath(AnalyserProgram));
    // A file that exists but may not be executed counts as not installed.
    return program.isFile() && program.isExecutable();
}

void TForm1::About1Click()
{
    session_.dialogs().showModal(session_.AboutBox());
}

void TForm1::registerWorkingWindow(std::function<void()> closeOrReset)
{
    // Registrations are only ever added; closeWorkingWindows calls every registered one, in
    // registration order, each time it runs.
    workingWindows_.push_back(std::move(closeOrReset));
}

void TForm1::closeWorkingWindows()
{
    for (const auto& closeOrReset : workingWindows_)
        closeOrReset();
}

}  // namespace app
