// The main window reaches the import and backup only with an open bookkeeping, the restore also
// without one, each through its command.

#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace {

using app::MenuEntry;

TEST(ExchangeMenu, RestoreWithoutABookkeepingImportAndBackupOnlyWithOne)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    EXPECT_TRUE(form.canUse(MenuEntry::mRestore));
    EXPECT_FALSE(form.canUse(MenuEntry::mBackup));
    EXPECT_FALSE(form.canUse(MenuEntry::ImportBrevaloDB));

    form.Menus.apply(app::MenuSwitches{.open = true});
    for (const MenuEntry entry : {MenuEntry::mRestore, MenuEntry::mBackup, MenuEntry::ImportBrevaloDB})
        EXPECT_TRUE(form.canUse(entry)) << app::menuRow(entry).name;
    EXPECT_EQ(std::string_view(app::menuRow(MenuEntry::ImportBrevaloDB).caption), "Brevalo DB");
}

}  // namespace
