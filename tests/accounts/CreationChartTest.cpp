#include "support/CreationFixture.h"

#include "accounts/ChartOfAccounts.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace accountstest {
namespace {

// Creating a bookkeeping ends in the chart editor on the copied template; its first closing opens
// no statement page, and the chart step then completes the set-up.
TEST(ChartAfterCreation, TheEditorShowsTheCopiedChartAndTheChartStepCompletesTheSetUp)
{
    testsupport::CreationFixture fixture;
    accounts::ChartOfAccounts& chart = fixture.session->Accounts();
    int shown = 0;
    int accountsInTrees = 0;
    bool newWhileShown = false;
    fixture.session->dialogs().bind(chart.KontoPlan(), [&](accounts::TKontoPlan& editor) {
        ++shown;
        newWhileShown = fixture.state().BH_New;
        for (int tag = 1; tag <= 4; ++tag)
            accountsInTrees += editor.tree(tag).count();
        fixture.form().LastTS = QStringLiteral("Bilanz");
        editor.cxButton1Click();
        editor.FormClose();
    });
    chart.installChartEditor();
    int balanceShown = 0;
    fixture.form().setCommand(books::Command::sbBilanzClick, [&] { ++balanceShown; });

    ASSERT_EQ(fixture.create(QStringLiteral("Muster")), app::BookkeepingCreation::Outcome::Created);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(newWhileShown);
    EXPECT_GT(accountsInTrees, 50);
    EXPECT_EQ(balanceShown, 0);
    EXPECT_FALSE(fixture.state().BH_New);
    EXPECT_TRUE(fixture.shell.calls.contains(QStringLiteral("completeNewBookkeeping")));

    // Later closings show the page shown last.
    fixture.form().click(app::MenuEntry::Kontenplan1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(balanceShown, 1);
}

}  // namespace
}  // namespace accountstest
