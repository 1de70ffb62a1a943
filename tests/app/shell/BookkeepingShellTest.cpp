/*
 * Exercises the main window TForm1 through a TestSession: menu entries are clicked by MenuEntry,
 * file dialogs are answered in advance with prompts.expectOpenFile, and messages are collected in
 * prompts. The tests check which entries are enabled or usable and what the session state holds
 * after opening, failing to open, or switching between the opened and closed states. Further tests
 * check the connection parameters built from the login, the order in which registered working
 * windows are closed, and font sizes chosen by screen resolution.
 */
#include "support/BookkeepingFile.h"
#include "support/SettingsRow.h"
#include "support/TestSession.h"


#include <QFile>

#include <gtest/gtest.h>

using app::MenuEntry;

TEST(BookkeepingShell, OpeningAsksForAFileOfTheFolderDBInSingleUserMode)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    // With no file given, clicking Öffnen leaves nothing open. The empty pendingExpectations list
    // shows the file prompt was actually asked.
    shell.prompts.expectOpenFile(std::nullopt);
    form.click(MenuEntry::ffnen1);
    EXPECT_TRUE(shell.prompts.pendingExpectations().isEmpty());
    EXPECT_FALSE(shell.state().BH_Opened);

    // A file that cannot be opened leaves no bookkeeping open and the entries as they were.
    const QString missing = QDir(testsupport::programDir()).filePath("DB/Gibt es nicht.fdb");
    shell.prompts.expectOpenFile(missing);
    // The speed button goes through the same file prompt as the menu entry. A missing file yields
    // exactly one message and leaves Speichern1 disabled.
    form.click(MenuEntry::SpeedButton2);
    EXPECT_FALSE(shell.state().BH_Opened);
    EXPECT_EQ(shell.prompts.messages().size(), 1);
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::Speichern1));
    EXPECT_TRUE(shell.prompts.unexpected().isEmpty());
}

TEST(BookkeepingShell, TheOpenedAndClosedStatesSwitchTheEntriesByTheBookkeeping)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    books::BookkeepingState state;
    state.KPandFW = true;
    state.UStFrei = true;
    state.Status = "NewPeriod";
    // The page is set to Bilanz so the check at the end can see applyClosedState move it back to
    // Logo.
    form.ActivePage = app::TForm1::Page::Bilanz;

    form.applyOpenedState(state);
    EXPECT_TRUE(form.Menus.enabled(MenuEntry::sbKurs));
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::sbMWST));
    EXPECT_TRUE(form.Menus.enabled(MenuEntry::mSaldo));
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::sbKontenrahmen));
    EXPECT_TRUE(form.Menus.enabled(MenuEntry::Speichern1));

    form.applyClosedState();
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::Speichern1));
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::sbKurs));
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::Logo);
}

TEST(BookkeepingShell, ConnectionsUseTheLoginsCredentials)
{
    testsupport::TestSession shell;
    shell.form().ActUserName = "buchhalter";
    shell.form().ActPassword = "geheim";
    // The database string passes through unchanged, and user and password come from ActUserName
    // and ActPassword.
    const platform::db::ConnectionParams params = shell.form().connectionParams("127.0.0.1/3050:/srv/brevalo/DB/A.fdb");
    EXPECT_EQ(params.database, "127.0.0.1/3050:/srv/brevalo/DB/A.fdb");
    EXPECT_EQ(params.user, "buchhalter");
    EXPECT_EQ(params.password, "geheim");
}

TEST(BookkeepingShell, ClosingClosesTheRegisteredWorkingWindows)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    QStringList closed;
    // The callbacks run in the order they were registered, as the expected list shows.
    form.registerWorkingWindow([&] { closed << "Stapel"; });
    form.registerWorkingWindow([&] { closed << "Debitoren"; });
    form.closeWorkingWindows();
    EXPECT_EQ(closed, (QStringList{"Stapel", "Debitoren"}));
}

TEST(BookkeepingShell, LargerFontsFollowTheScreenResolution)
{
    struct Case {
        bool larger;
        int dotsPerInch;
        std::optional<int> size;
    };
    // With larger fonts, 96 dpi gives 10, 120 gives 12, and 144 gives no size. Without them the
    // size is 8 at any resolution.
    for (const Case& c : {Case{true, 96, 10}, Case{true, 120, 12}, Case{true, 144, std::nullopt},
                          Case{false, 96, 8}, Case{false, 144, 8}}) {
        EXPECT_EQ(app::TForm1::fontSizeFor(c.larger, c.dotsPerInch), c.size) << c.larger << " " << c.dotsPerInch;
    }

    testsupport::TestSession shell;
    shell.state().Big = true;
    shell.state().BigDlg = false;
    // Big is set, yet nothing is returned until BH_Opened. After that, 96 dpi gives 10 for the
    // grid, as fontSizeFor(true, 96) does, while BigDlg false keeps dialogs at 8.
    EXPECT_EQ(shell.form().gridFontSize(96), std::nullopt);  // no bookkeeping open: nothing changes
    shell.state().BH_Opened = true;
    EXPECT_EQ(shell.form().gridFontSize(96), 10);
    EXPECT_EQ(shell.form().dialogFontSize(96), 8);
}

// Whatever fails on the way, the main window ends in the "no bookkeeping" state with "Öffnen"
// working, and a sound bookkeeping opens afterwards.
TEST(BookkeepingShell, AFailedOpeningLeavesNoBookkeepingWithOpenWorking)
{
    QTemporaryDir folder;
    const auto writeFile = [&](const char* name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    const QString noSettingsRow = folder.filePath("Leer.fdb");
    testsupport::copyTemplate(noSettingsRow);
    struct Case {
        QString path;
        QString message;
    };
    // Four ways to fail are covered: a database whose Buchhaltung table is empty, a short text
    // file, 64 KiB of 'x', and a path that does not exist. Messages are compared by prefix only.
    const Case cases[] = {
        {noSettingsRow, "Fehler bei DB-Zugriff!\nDie Tabelle Buchhaltung ist leer."},
        {writeFile("Text.fdb", "Kein Buchhaltungsfile\n"), "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
        {writeFile("Zufall.fdb", QByteArray(64 * 1024, 'x')), "Die Datei ist keine Brevalo-Datenbank oder sie ist beschädigt."},
        {folder.filePath("Fehlt.fdb"), "Die Datei kann nicht geöffnet werden"},
    };

    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    // One form is reused for all cases, so each failure must leave it ready for the next attempt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clearing the messages makes the size check count only this case's messages.
        shell.prompts.clearMessages();
        shell.prompts.expectOpenFile(c.path);
        form.click(MenuEntry::ffnen1);
        ASSERT_EQ(shell.prompts.messages().size(), 1);
        EXPECT_TRUE(shell.prompts.messages().front().startsWith(c.message)) << shell.prompts.messages().front().toStdString();
        EXPECT_FALSE(shell.state().BH_Opened);
        EXPECT_EQ(form.Caption, app::TForm1::DesignedCaption);
        EXPECT_TRUE(form.canUse(MenuEntry::ffnen1));
        EXPECT_TRUE(form.canUse(MenuEntry::SpeedButton2));
        EXPECT_TRUE(form.canUse(MenuEntry::Neu1));
        EXPECT_FALSE(form.canUse(MenuEntry::Speichern1));
        EXPECT_FALSE(form.canUse(MenuEntry::mBuchungen));
    }

    const QString sound = folder.filePath("Gut.fdb");
    testsupport::writeBookkeepingFile(sound, testsupport::SettingsRow());
    shell.prompts.clearMessages();
    shell.prompts.expectOpenFile(sound);
    form.click(MenuEntry::SpeedButton2);
    EXPECT_TRUE(shell.state().BH_Opened);
    EXPECT_TRUE(form.canUse(MenuEntry::Speichern1));
    const books::BookkeepingState& state = shell.state();
    EXPECT_EQ(form.booksText(), state.BH_Firma + "   Periode " + state.Periode_Beginn + " bis " + state.Periode_Ende);
    EXPECT_FALSE(state.BH_Firma.isEmpty());
    // While a bookkeeping is open, opening another would do nothing: it is not offered.
    EXPECT_FALSE(form.canUse(MenuEntry::ffnen1));
    EXPECT_FALSE(form.canUse(MenuEntry::SpeedButton2));
    EXPECT_TRUE(shell.prompts.unexpected().isEmpty());
    // Clicking Speichern1 here ends with no bookkeeping shown: Öffnen is usable again and the
    // title text is empty.
    form.click(MenuEntry::Speichern1);
    EXPECT_TRUE(form.canUse(MenuEntry::ffnen1));
    EXPECT_EQ(form.booksText(), "");
}
