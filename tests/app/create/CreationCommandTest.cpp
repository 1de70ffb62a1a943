/*
 * Runs the creation through the real main window rather than the recording shell. TForm1's Neu1
 * menu entry starts the command, and the session's modal dialog bindings act as the user in TNewBH
 * and later in TBH_Einstellungen; the test then checks the caption, the active page and which menu
 * entries are usable. A second test checks how Form1CreationShell names the new database for
 * single-user and multi-user logins.
 */
#include "app/Session.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/create/TNewBH.h"
#include "app/settings/TBH_Einstellungen.h"
#include "platform/ui/ModalDialogs.h"
#include "support/CreationFixture.h"
#include "app/create/Form1CreationShell.h"

#include <gtest/gtest.h>

namespace {

using app::MenuEntry;

// The commands as the main window runs them: "Neue Buchhaltung" through its menu entry, with the
// dialog shown through the session's modal dialogs; then "Aktuelle Buchhaltung".
TEST(CreationCommand, NewBookkeepingAndSettingsThroughTheMainWindow)
{
    testsupport::CreationFixture fixture;
    app::Session& session = *fixture.session;
    app::TForm1& form = session.Form1();
    // FormCreate runs before any click, so the menus exist in their start state.
    form.FormCreate();
    // bind makes the session run this script whenever the NewBH dialog is shown modally.
    session.dialogs().bind(session.NewBH(), [](app::TNewBH& dialog) {
        dialog.FormShow();
        testsupport::fillValidInputs(dialog);
        dialog.cxRadioGroup2 = app::VersteuerungsMethode::MwStFrei;
        dialog.cxButton3Click();
    });
    // The answer queued for the name prompt, which becomes the file name "Über das Menü.fdb".
    fixture.prompts.expectInput(QStringLiteral("Über das Menü"));

    ASSERT_TRUE(form.canUse(MenuEntry::Neu1));
    form.click(MenuEntry::Neu1);
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
    const books::BookkeepingState& state = session.State();
    EXPECT_TRUE(state.BH_Opened);
    EXPECT_FALSE(state.BH_New);
    EXPECT_TRUE(form.Caption.endsWith(fixture.bookkeepingPath(QStringLiteral("Über das Menü"))));
    // After creation the main window switches to the bookings page.
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::TopBuchungen);
    for (MenuEntry entry : {MenuEntry::Speichern1, MenuEntry::Buchhaltung2})
        EXPECT_TRUE(form.canUse(entry)) << app::menuRow(entry).name;
    EXPECT_FALSE(form.canUse(MenuEntry::Kontenplan1)) << "no chart editor installed: the entry would do nothing";
    // The VAT menu stays usable even though both of its statement entries are disabled for this
    // method.
    EXPECT_TRUE(form.Menus.usable(MenuEntry::mMwSt));
    // "MwSt-frei": neither VAT statement; no foreign currencies.
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::mEffMwSt));
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::mSaldo));
    EXPECT_FALSE(form.Menus.enabled(MenuEntry::WechselkursTabelle2));

    session.dialogs().bind(session.BH_Einstellungen(), [](app::TBH_Einstellungen& dialog) {
        dialog.FormShow();
        // The settings dialog saves the choice made here, and the test expects it back in state.A.
        dialog.rgBilanzEbenen = 1;
        EXPECT_TRUE(dialog.bSaveAllClick());
        dialog.FormClose();
    });
    form.click(MenuEntry::Buchhaltung2);
    EXPECT_EQ(state.A, 1);
}

TEST(CreationCommand, MultiUserNamesTheNewDatabaseOnTheServer)
{
    testsupport::CreationFixture fixture;
    app::Session& session = *fixture.session;
    app::Form1CreationShell shell(session);
    const QString local = fixture.bookkeepingPath(QStringLiteral("Muster"));
    // Single user: the local path comes back unchanged and the file name is not used.
    EXPECT_EQ(shell.newDatabaseName(local, QStringLiteral("Muster.fdb")), local);

    app::TDBLogin& login = session.DBLogin();
    login.MultiUser = true;
    login.IPServer = QStringLiteral("192.168.1.5");
    login.LocalServerPath = QStringLiteral("/srv/brevalo/");
    // Multi-user: the server address, then "/3050:", the server path, "DB/" and the file name.
    EXPECT_EQ(shell.newDatabaseName(local, QStringLiteral("Muster.fdb")),
              QStringLiteral("192.168.1.5/3050:/srv/brevalo/DB/Muster.fdb"));
}

}  // namespace
