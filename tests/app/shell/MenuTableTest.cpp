/*
 * Checks how the main menu's enabled flags, captions, status-bar hints, shortcuts and icons follow
 * the state of the bookkeeping. A table of expected flags is compared with MainMenuState after it
 * applies one MenuSwitches set on top of the start state. The remaining tests drive a TForm1 or a
 * MainWindow from a TestSession. They check that an entry is usable only with its menu and its
 * command, that errors a command throws reach the prompts as one message, and that dialog fonts
 * follow the open bookkeeping.
 */
#include "support/TestSession.h"

#include "app/ui/MainWindow.h"
#include "journal/TBookingStapel.h"
#include "journal/TJournalList.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/core/Money.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>

#include <limits>

using app::Command;
using app::MainMenuState;
using app::MenuEntry;
using app::MenuSwitches;

namespace {

// With no switch set, apply gives the state at program start; applying it again after an opening
// gives the state after closing.
constexpr MenuSwitches kNoBookkeeping{};
constexpr MenuSwitches kOpen{.open = true};
constexpr MenuSwitches kOpenForeign{.open = true, .KPandFW = true};
constexpr MenuSwitches kOpenVatFree{.open = true, .UStFrei = true};
constexpr MenuSwitches kOpenClosedPeriod{.open = true, .closedPeriod = true};

// One row of the table: an entry, its name for failure traces, and whether it is expected enabled
// in each of the five states that the test builds.
struct EnableCase {
    MenuEntry entry;
    const char* name;
    bool atStart;
    bool open;
    bool openForeign;
    bool openVatFree;
    bool openClosedPeriod;
};

// Turns the enumerator into the row's name, so a failing row is reported as, say, "Kontenplan1".
// The remaining arguments fill the five flags in declaration order: CASE(Kontenplan1, true, true,
// true, true, false) is enabled at start and in every open state except the closed period.
#define CASE(e, ...) EnableCase{MenuEntry::e, #e, __VA_ARGS__}

// Enabled flags after start, and after opening a plain bookkeeping, one with foreign currencies,
// a VAT-free one and one whose period has been closed.
const EnableCase kEnableCases[] = {
    CASE(Buchhaltung1, true, true, true, true, true),
    CASE(SpeedButton1, true, true, true, true, true),
    CASE(ffnen1, true, true, true, true, true),
    CASE(mPasswort, true, true, true, true, true),
    CASE(Beenden1, true, true, true, true, true),
    CASE(MervoltHilfesystem1, true, true, true, true, true),
    CASE(NeueBuchungsperiode1, false, true, true, true, true),
    CASE(Speichern1, false, true, true, true, true),
    CASE(Import1, false, true, true, true, true),
    CASE(Export1, false, true, true, true, true),
    CASE(Anlagen1, false, true, true, true, true),
    CASE(ImportBrevaloDB, true, true, true, true, true),
    CASE(Stammdaten1, false, true, true, true, true),
    CASE(Kontenplan1, true, true, true, true, false),
    CASE(Debitoren1, false, true, true, true, true),
    CASE(Kreditoren1, false, true, true, true, true),
    CASE(mZahlBuchungenCreditTransfer, true, true, true, true, true),
    CASE(Rw1, false, true, true, true, true),
    CASE(Auswertungen1, false, true, true, true, true),
    CASE(Reports1, false, true, true, true, true),
    CASE(Einstellungen1, false, true, true, true, true),
    CASE(Erfolgsrechnung1, true, true, true, true, true),
    CASE(BWA1, true, true, true, true, true),
    CASE(MehrwertsteuerTabelle2, true, true, true, true, true),
    CASE(Buchhaltung2, true, true, true, true, true),
    CASE(BilanzmitzweiterWaehrung1, true, false, true, false, false),
    CASE(BilanzmitzweiterWaehrung2, true, false, true, false, false),
    CASE(WechselkursTabelle2, true, false, true, false, false),
    CASE(Wechselkursdifferenzenerstellen1, false, false, true, false, false),
    CASE(mMwSt, false, true, true, true, true),
    CASE(mEffMwSt, true, true, true, false, true),
    CASE(mSaldo, true, false, false, true, false),
    CASE(sbClose, false, true, true, true, true),
    CASE(sbBuchung, false, true, true, true, true),
    CASE(sbKonto, false, true, true, true, true),
    CASE(sbDebitoren, false, true, true, true, true),
    CASE(sbKreditoren, false, true, true, true, true),
    CASE(sbKontenrahmen, false, true, true, true, false),
    CASE(sbGuV, false, true, true, true, true),
    CASE(sbKurs, false, false, true, false, false),
    CASE(sbMWST, false, true, true, false, true),
    CASE(sbAnlagen, false, true, true, true, true),
    CASE(SBKostenstellen, false, true, true, true, true),
    CASE(SBKostenverteilung, false, true, true, true, true),
    CASE(sbBilanz, false, true, true, true, true),
    CASE(sbBWA, false, true, true, true, true),
    CASE(Transaktionen1, false, true, true, true, true),
    CASE(Passwort1, false, true, true, true, true),
    CASE(Elster1, false, false, false, false, false),
    CASE(MehrwertsteuerAbrechnung1, false, false, false, false, false),
    CASE(Zahlbuchungen2, true, false, false, false, false),
    CASE(ER1, true, false, false, false, false),
    CASE(GuV1, false, true, true, true, true),
};

// The baseline for every other state. Opened states build on it, so their flags are what apply
// leaves after a start, not after default construction.
MainMenuState started()
{
    MainMenuState menus;
    menus.apply(kNoBookkeeping);
    return menus;
}

// Applies the switches on top of started(). Flags that opening does not switch therefore keep
// their start value.
MainMenuState opened(const MenuSwitches& switches)
{
    MainMenuState menus = started();
    menus.apply(switches);
    return menus;
}

}  // namespace

// Each of the five states is built once; every row is then checked against all five, with the
// entry's name on any failure.
TEST(MenuTable, EnablesEachEntryByTheStateOfTheBookkeeping)
{
    const MainMenuState atStart = started();
    const MainMenuState open = opened(kOpen);
    const MainMenuState foreign = opened(kOpenForeign);
    const MainMenuState vatFree = opened(kOpenVatFree);
    const MainMenuState closedPeriod = opened(kOpenClosedPeriod);
    for (const EnableCase& c : kEnableCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(atStart.enabled(c.entry), c.atStart);
        EXPECT_EQ(open.enabled(c.entry), c.open);
        EXPECT_EQ(foreign.enabled(c.entry), c.openForeign);
        EXPECT_EQ(vatFree.enabled(c.entry), c.openVatFree);
        EXPECT_EQ(closedPeriod.enabled(c.entry), c.openClosedPeriod);
    }
}

// Opening VAT-free in a closed period and then closing must turn off every row whose start flag is
// false. Entries that closing does not switch keep what this opening gave them, not their start
// value.
TEST(MenuTable, ClosingDisablesWhatNeedsABookkeepingAndLeavesTheRest)
{
    MainMenuState menus = opened(MenuSwitches{.open = true, .UStFrei = true, .closedPeriod = true});
    menus.apply(kNoBookkeeping);

    for (const EnableCase& c : kEnableCases) {
        if (!c.atStart) {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(menus.enabled(c.entry));
        }
    }
    // Entries that need no bookkeeping stay usable after closing.
    EXPECT_TRUE(menus.enabled(MenuEntry::ImportBrevaloDB));
    EXPECT_TRUE(menus.enabled(MenuEntry::ffnen1));
    // Not switched by closing: they keep what the opening gave them.
    EXPECT_TRUE(menus.enabled(MenuEntry::mSaldo));
    EXPECT_FALSE(menus.enabled(MenuEntry::mEffMwSt));
    // Kontenplan1 is enabled at start, yet it stays off here: the closed period turned it off, and
    // closing does not turn it back on.
    EXPECT_FALSE(menus.enabled(MenuEntry::Kontenplan1));
    EXPECT_FALSE(menus.enabled(MenuEntry::BilanzmitzweiterWaehrung1));
    EXPECT_FALSE(menus.enabled(MenuEntry::ER1));
    EXPECT_EQ(menus.caption(MenuEntry::sbGuV), "ER");
}

// canUse is stricter than enabled: the entry, its enclosing menu and its command must all be
// usable.
TEST(MenuTable, AnEntryIsUsableOnlyInsideUsableMenusAndWithItsCommand)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();

    // "Kontenplan" itself stays enabled, but its menu "Buchungen" is off without a bookkeeping.
    EXPECT_TRUE(form.Menus.enabled(MenuEntry::Kontenplan1));
    EXPECT_FALSE(form.canUse(MenuEntry::Kontenplan1));

    form.Menus.apply(kOpen);
    EXPECT_EQ(form.Menus.caption(MenuEntry::sbGuV), "ER");
    // An empty function counts as no command, so the entry is not usable even though its flag is
    // on.
    form.setCommand(Command::sbKontenrahmenClick, {});
    EXPECT_FALSE(form.canUse(MenuEntry::Kontenplan1)) << "without its command";
    int calls = 0;
    form.setCommand(Command::sbKontenrahmenClick, [&] { ++calls; });
    // With BH_New set, the command counts as usable. The menu entry and the toolbar button both
    // run the same command, so two clicks give two calls.
    shell.state().BH_New = true;  // the chart step of a new bookkeeping
    EXPECT_TRUE(form.canUse(MenuEntry::Kontenplan1));
    form.click(MenuEntry::Kontenplan1);
    form.click(MenuEntry::sbKontenrahmen);
    EXPECT_EQ(calls, 2);

    // Afterwards the command only shows the chart editor: offered only when there is one.
    shell.state().BH_New = false;
    // Without BH_New and with no chart editor on the loader, neither the menu entry nor the
    // toolbar button is usable; setting an editor makes Kontenplan1 usable again.
    EXPECT_FALSE(form.canUse(MenuEntry::Kontenplan1));
    EXPECT_FALSE(form.canUse(MenuEntry::sbKontenrahmen));
    shell.session->ContoLoader().setChartEditor([] {});
    EXPECT_TRUE(form.canUse(MenuEntry::Kontenplan1));

    // The shell's own commands are there from the start.
    EXPECT_TRUE(form.canUse(MenuEntry::About1));
    // With no grid attached, saving the layout writes nothing and shows exactly one message.
    form.click(MenuEntry::abelleneinstellungenspeichern1);
    // No grid attached: nothing written, and it says so.
    EXPECT_EQ(shell.prompts.messages(), QStringList{platform::grid::GridLayouts::nothingToSaveMessage()});
}

// The status bar names only keys that do something where it is shown: no chart editor in a closed
// period, no booking entry off the journal page or while the batch window is open.
TEST(MenuTable, TheStatusBarNamesOnlyKeysThatAct)
{
    // statusHints depends on StatusText, BH_Opened, the chart editor, the menu switches, the
    // active page and the batch window's b1Buchung flag; each step below changes one of them.
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    // With the closed status text, only help and opening are offered.
    form.StatusText = app::BookkeepingLifecycle::ClosedStatusText;
    EXPECT_EQ(form.statusHints(), (QStringList{"Hilfe=F1", "Buchhaltung öffnen=Strg+O"}));

    shell.state().BH_Opened = true;
    // Without a chart editor, the "Kontenplan" hint could not appear in the open list.
    shell.session->ContoLoader().setChartEditor([] {});
    form.StatusText = app::BookkeepingLifecycle::OpenStatusText;
    const QStringList open{"Hilfe=F1",     "Kontenplan=Strg+P", "Buchungen erfassen=Strg+E", "Kontopositionen=Strg+K",
                           "Bilanz=Strg+B", "ER=Strg+R",        "BWA=Strg+A",                "Debitoren=Strg+D",
                           "Kreditoren=Strg+L", "Zahlbuchungen=Strg+Z"};
    form.Menus.apply(kOpen);
    EXPECT_EQ(form.statusHints(), open);
    // Applied directly over kOpen: the closed period removes exactly one hint, Kontenplan, and
    // keeps the order of the others.
    form.Menus.apply(kOpenClosedPeriod);
    QStringList closedPeriod = open;
    closedPeriod.removeOne("Kontenplan=Strg+P");
    EXPECT_EQ(form.statusHints(), closedPeriod);

    form.StatusText = journal::kJournalStatusText;
    form.ActivePage = app::TForm1::Page::TopBuchungen;
    // The journal status text on the journal page gives its own two hints instead of the
    // bookkeeping's list.
    EXPECT_EQ(form.statusHints(), (QStringList{"Buchung erfassen=Strg+I", "Buchungstexte=Strg+T"}));
    // With b1Buchung cleared, only the booking-entry hint goes; off the journal page it goes as
    // well, even with b1Buchung set again.
    shell.session->BookingStapel().b1Buchung = false;
    EXPECT_EQ(form.statusHints(), QStringList{"Buchungstexte=Strg+T"});
    shell.session->BookingStapel().b1Buchung = true;
    form.ActivePage = app::TForm1::Page::Bilanz;
    EXPECT_EQ(form.statusHints(), QStringList{"Buchungstexte=Strg+T"});
}

TEST(MenuTable, AnErrorThatACommandDoesNotHandleIsShownWithItsText)
{
    testsupport::TestSession shell;
    // run must catch the DbError and show its text unchanged, as the only message.
    shell.form().setCommand(Command::sbCloseClick, [] { throw platform::db::DbError("lock conflict on no wait transaction"); });
    shell.form().run(Command::sbCloseClick);
    EXPECT_EQ(shell.prompts.messages(), QStringList{"lock conflict on no wait transaction"});
}

TEST(MenuTable, AnAmountTooLargeForTheBooksIsShownInGerman)
{
    testsupport::TestSession shell;
    shell.form().setCommand(Command::sbCloseClick, [] {
        (void)(platform::Money::fromUnits(std::numeric_limits<std::int64_t>::max()) + platform::Money::fromWhole(1));
    });
    shell.form().run(Command::sbCloseClick);
    EXPECT_EQ(shell.prompts.messages(), QStringList{"Der Betrag ist zu gross für die Buchhaltung."});
}

TEST(MenuTable, TheWindowShowsBuiltEntriesAndGivesEachShortcutToOneEntry)
{
    testsupport::TestSession shell;
    // The window builds one action for each row of the menu table; the checks below read those
    // actions.
    app::MainWindow window(*shell.session);

    // Formerly hidden menus whose commands exist are shown; entries without a command are not.
    for (const MenuEntry shown : {MenuEntry::Rw1, MenuEntry::Auswertungen1, MenuEntry::Reports1, MenuEntry::Einstellungen1,
                                  MenuEntry::mBackup, MenuEntry::mRestore, MenuEntry::ImportBrevaloDB, MenuEntry::Anlagen1,
                                  MenuEntry::mZahlBuchungenCreditTransfer, MenuEntry::sbBWA, MenuEntry::Transaktionen1})
        EXPECT_TRUE(window.action(shown)->isVisible()) << app::menuRow(shown).name;
    for (const MenuEntry hidden : {MenuEntry::DTA5, MenuEntry::Zahlbuchungen2, MenuEntry::ManuelleKostenbuchungsErfassung1,
                                   MenuEntry::mKontenAnalyse, MenuEntry::sbKontenAnalyse})
        EXPECT_FALSE(window.action(hidden)->isVisible()) << app::menuRow(hidden).name;

    EXPECT_EQ(window.action(MenuEntry::ffnen1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+E is "Buchungen erfassen", as the status bar says; "Buchungen" only shows the journal.
    EXPECT_EQ(window.action(MenuEntry::Buchungenerfassen1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_TRUE(window.action(MenuEntry::mBuchungen)->shortcut().isEmpty());
    EXPECT_EQ(window.action(MenuEntry::mZahlBuchungenCreditTransfer)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window.action(MenuEntry::GuV1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    // Every row's shortcut is compared with those already seen. Rows without a shortcut are
    // skipped, so only a key sequence given to two entries fails.
    QSet<QKeySequence> seen;
    for (const app::MenuEntryRow& row : app::menuTable()) {
        const QKeySequence keys = window.action(row.entry)->shortcut();
        if (keys.isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(keys)) << row.name;
        seen.insert(keys);
    }

    // No bookkeeping is open, so the "Buchungen" menu is off. Its text takes "&u" because "&B"
    // already belongs to "Buchhaltung".
    EXPECT_FALSE(window.action(MenuEntry::Stammdaten1)->isEnabled());
    EXPECT_EQ(window.action(MenuEntry::Buchhaltung1)->text(), "&Buchhaltung");  // Alt+B
    EXPECT_EQ(window.action(MenuEntry::Stammdaten1)->text(), "B&uchungen");

    // Every toolbar button and the window have an icon the build put into the program folder.
    EXPECT_FALSE(window.windowIcon().availableSizes().isEmpty());
    // Only rows placed on the toolbar are required to have an icon.
    for (const app::MenuEntryRow& row : app::menuTable()) {
        if (row.place == app::Place::ToolBar) {
            EXPECT_FALSE(window.action(row.entry)->icon().availableSizes().isEmpty()) << row.name;
        }
    }
}

// A bookkeeping's larger entry fonts end with it: the next dialogs get the program's own size.
TEST(MenuTable, LargerFontsOfAClosedBookkeepingDoNotCarryOver)
{
    // The program's own size: what an entry field had before may be what an earlier window left.
    const int designed = QApplication::font().pointSize();
    // designed is read before the session or window exists, so it is the application's font size
    // before any bookkeeping.
    testsupport::TestSession shell;
    app::MainWindow window(*shell.session);
    shell.state().BH_Opened = true;
    shell.state().BigDlg = true;
    window.refresh();
    // fontSizeFor may give no size; then the line edit is expected to keep the designed size,
    // hence value_or.
    const std::optional<int> larger = app::TForm1::fontSizeFor(true, window.logicalDpiY());
    EXPECT_EQ(QApplication::font("QLineEdit").pointSize(), larger.value_or(designed));

    // After closing, refresh must put the line-edit font back to the designed size rather than
    // leave the larger one in place.
    shell.state().BH_Opened = false;
    window.refresh();
    EXPECT_EQ(QApplication::font("QLineEdit").pointSize(), designed);
}
