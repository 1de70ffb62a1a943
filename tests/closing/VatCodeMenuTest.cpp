/*
 * Checks the VAT code page opened by the main window command: the page and its stored name switch,
 * there is one row per stored EFirma code and the buttons are on. Under another chart type value
 * the page is empty, its buttons are off, and an update with no focused row shows no message.
 */
#include "VatCodeFixture.h"
#include "VatShellFixture.h"

#include "app/TForm1.h"

#include <gtest/gtest.h>

namespace {

// The VAT code page reached from the main window.
class VatCodeTest : public closingtest::VatCodeFixtureOn<closingtest::ShellVatBook> {};

TEST_F(VatCodeTest, ThePageShowsTheChartTypesTableAndNothingWithoutOne)
{
    book.session().Form1().run(books::Command::sbMWSTClick);
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::MwStTableCH);
    EXPECT_EQ(book.session().Form1().LastTS, QStringLiteral("MwStTableCH"));
    EXPECT_TRUE(table().ButtonsEnabled);
    EXPECT_TRUE(code(QStringLiteral("U81")).has_value());
    EXPECT_EQ(table().Rows.size(), book.session().DataModule1().readMwSt(books::ChartType::EFirma).size());

    book.session().State().Kontenplan_ID = static_cast<books::ChartType>(12);
    table().sbMWSTClick();
    EXPECT_TRUE(table().Rows.empty());
    EXPECT_FALSE(table().ButtonsEnabled);
    // With no row focused the update has nothing to edit and must stay silent.
    table().FocusedRow = -1;
    book.prompts().clearMessages();
    table().bUpdateUStSatz();
    EXPECT_TRUE(book.prompts().messages().isEmpty());
}

}  // namespace
