#pragma once

#include "app/AppMessage.h"
#include "app/MainMenu.h"
#include "app/ProductName.h"
#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "app/bookkeeping/BookkeepingShell.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridTexts.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace app {

class Session;

// The main window's logic: caption, status text, page, the menu and toolbar entries with their
// commands, start, keys and shutdown, the login's credentials, and the small commands of the
// shell (server database choice, administrator password, help, analyser, about). Opening and
// closing a bookkeeping run through it (BookkeepingShell).
//
// The commands of the other features are hooks that those features set with setCommand();
// an entry whose command has no hook yet cannot be used.
class TForm1 final : public BookkeepingShell, public books::ShellHooks {
public:
    static inline const QString ApplicationTitle = kProductName;
    static inline const QString DesignedCaption = kProductCaption;

    // Documents of the folder "Help".
    static inline const QString HelpManual = QStringLiteral("BrevaloDoku.pdf");
    static inline const QString HelpFlatRateTax = QStringLiteral("Pauschalsteuer.pdf");
    static inline const QString HelpSaldoTax = QStringLiteral("Saldosteuer.pdf");
    static inline const QString HelpEsr = QStringLiteral("ESR.pdf");
    // The separate account analyser, installed (or not) in the folder "Analyse".
    static inline const QString AnalyserProgram = QStringLiteral("Analyse/Kestrani");

    // Pages of the main window's page stack; their tabs are hidden.
    enum class Page { TopBuchungen, Bilanz, Logo, Erfolgsrechnung, KursBuchungen, Kurs_Table, MwStTableCH };

    // The command that shows a page, whose toolbar button shows it is shown ("Bilanz" for the
    // balance sheet); none for the start page and the exchange bookings.
    static std::optional<Command> commandShowing(Page page);

    explicit TForm1(Session& session);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    QString Caption = DesignedCaption;
    // First panel of the status bar: keys and what they do, "   Hilfe=F1   Buchhaltung öffnen=Strg+O".
    QString StatusText;
    // The hints of StatusText ("Bilanz=Strg+B") whose keys act now on the page shown, in their
    // order: a hint never names keys that do nothing there.
    QStringList statusHints() const;
    // Whether keys as the status bar names them ("Strg+B", "F1") do something now.
    bool keysAct(const QString& keys) const;
    // Whose books are open, for the status bar: company and period; empty without a bookkeeping.
    QString booksText() const;
    Page ActivePage = Page::Logo;
    MainMenuState Menus;

    // The database user and password of every connection, set once by the login.
    QString ActUserName;
    QString ActPassword;
    // The statement page shown last ("Bilanz", "Erfolgsrechnung", "Konto", ...); the chart
    // editor's closing shows it again.
    QString LastTS;

    // The grids' own German texts, read from the localisation file after the login.
    platform::grid::GridTexts cxLocalizer1;
    // The stored layouts of the main grids; the windows attach their views.
    platform::grid::GridLayouts& Layouts() { return layouts_; }

    // Font sizes of the grids (`Big`) and of the entry fields (`BigDlg`) of the open bookkeeping at
    // a screen resolution: larger sizes at 96 and 120 dots per inch, the designed size at other
    // resolutions (nullopt), 8 points when the setting is off.
    static std::optional<int> fontSizeFor(bool larger, int dotsPerInch);
    std::optional<int> gridFontSize(int dotsPerInch) const;
    std::optional<int> dialogFontSize(int dotsPerInch) const;

    // Closes the main window (set by its widget); the widget's close runs FormClose.
    std::function<void()> CloseWindow;
    // Shows caption, page, texts and entries again (set by its widget), after another window
    // changed them.
    std::function<void()> WindowChanged;
    void windowChanged() const
    {
        if (WindowChanged)
            WindowChanged();
    }

    // Asked once when the server connection of the open bookkeeping is gone.
    static inline const QString LostConnectionQuestion = QStringLiteral(
        "Die Verbindung zum Datenbank-Server ist unterbrochen.\n\n"
        "Ja: neu verbinden und die Buchhaltung wieder öffnen.\nNein: das Programm beenden.");
    // Whether the open bookkeeping's connection to its server is gone. Then it asks the user once
    // (LostConnectionQuestion) and opens the bookkeeping again over a new connection or ends the
    // program, writing nothing over the lost one. Windows ask it before they read again.
    bool connectionLost();

    // Commands and entries.
    void setCommand(Command command, std::function<void()> hook) override;
    bool hasCommand(Command command) const;
    // Runs a command; an error it does not handle itself is shown with its text.
    void run(Command command);
    bool isShown(MenuEntry entry) const;
    // Shown or not: enabled, in an enabled menu, and with its command available.
    bool canUse(MenuEntry entry) const;
    // Whether a command with a hook does something in the current state.
    bool commandActs(Command command) const;
    void click(MenuEntry entry);

    // Start and shutdown.
    void FormCreate();
    // Logs in and opens the first bookkeeping; false when the login was left and the program ends.
    bool FormShow();
    // The application's key filter: while Enter acts as Tab, Enter becomes Tab and the four
    // fields of EnterField trigger their actions; in a dialog's last field Enter confirms it.
    void AppMessage(KeyMessage& message, EnterFields& fields);
    // The window's own keys: Ctrl+I on the journal page enters a booking.
    void FormKeyDown(Qt::Key key, Qt::KeyboardModifiers shift);
    void Beenden1Click();
    // Writes the letter texts back, closes both connections and resets the current directory.
    void FormClose();

    // Server databases: adds the plain files of `root` that match `mask` to the chooser's list.
    void FindAllServerDatabases(const QString& root, const QString& mask, bool recurse);
    // Lets the user choose a bookkeeping on the server; the database name, or nothing when the
    // chooser was left.
    std::optional<QString> chooseServerDatabase();
    void mPasswordClick();

    // Opening and closing a bookkeeping.
    BookkeepingLifecycle& Lifecycle() { return lifecycle_; }
    std::optional<QString> chooseDatabase() override;
    platform::db::ConnectionParams connectionParams(const QString& database) const override;
    QString caption() const override { return Caption; }
    void setCaption(const QString& caption) override { Caption = caption; }
    void setStatusText(const QString& text) override { StatusText = text; }
    void applyOpenedState(const books::BookkeepingState& state) override;
    void applyClosedState() override;
    void restoreGridLayouts() override { layouts_.restoreAtOpening(); }
    void closeWorkingWindows() override;
    // A window beside the main window (batch entry, ledger, debtors, creditors) registers how it
    // is closed or reset when the bookkeeping closes.
    void registerWorkingWindow(std::function<void()> closeOrReset) override;

    // Help, analyser, about.
    void MervoltHilfesystem1Click() { openHelpDocument(HelpManual); }
    void mMwStPauschalClick() { openHelpDocument(HelpFlatRateTax); }
    void mMwStSaldoClick() { openHelpDocument(HelpSaldoTax); }
    // In no menu; opens the flat-rate document as "MwSt Pauschal" does.
    void mMwStEffektivClick() { openHelpDocument(HelpFlatRateTax); }
    void mESRClick() { openHelpDocument(HelpEsr); }
    void mWebClick();
    void sbKontenAnalyseClick();
    void About1Click();

private:
    void Close();
    void showJournalAfterOpening();
    void openHelpDocument(const QString& fileName);
    bool analyserInstalled() const;

    Session& session_;
    BookkeepingLifecycle lifecycle_;
    // While the question about a lost connection is open, the windows it activates do not ask again.
    bool askingAboutLostConnection_ = false;
    platform::grid::GridLayouts layouts_;
    std::array<std::function<void()>, kCommandCount> commands_;
    std::vector<std::function<void()>> workingWindows_;
};

}  // namespace app
