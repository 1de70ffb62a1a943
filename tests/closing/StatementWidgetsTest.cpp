/*
 * Drives the statements' Qt dialogs and the balance page widget over the two-month StatementsBook.
 * Controls are found by object name, and the tests check their enabled state, the grid's visible
 * columns and footer sums, and the reports recorded by the preview. A dialog is built over its
 * query object after FormShow, so it reflects the query's fields, and its clicks write back into
 * the query (StandardReport, ExitDlg). The page widget is refreshed explicitly after each change.
 * When the page's query button is pressed, the bilanzUser script plays the user in the period
 * dialog.
 */
#include "StatementsFixture.h"

#include "closing/ui/QueryDialogs.h"
#include "closing/ui/StatementPageWidget.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/GridView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Searches every descendant of parent and returns the first radio button whose text equals caption
// exactly, or nullptr. The callers click the result without a check, so the caption must match the
// dialog's text.
QRadioButton* radio(QWidget& parent, const QString& caption)
{
    for (QRadioButton* button : parent.findChildren<QRadioButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Each test gets a fresh book with the fixture's postings, plus the texts the grid views need.
class StatementWidgetsTest : public ::testing::Test {
protected:
    closingtest::StatementsBook book;
    platform::grid::GridTexts texts;
};

TEST_F(StatementWidgetsTest, TheIncomeQueryUnlocksLayoutAndDesignFileWithoutStandard)
{
    auto& query = book.statements().ERQuery();
    // BWA and the caption are set before FormShow, so the dialog opens in its BWA form and takes
    // the caption as its window title.
    query.BWA = true;
    query.Caption = QStringLiteral("BWA");
    query.FormShow();
    closing::ERQueryDialog dialog(query, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("BWA"));
    auto* layouts = dialog.findChild<QComboBox*>(QStringLiteral("cbGuVBWADatas"));
    auto* design = dialog.findChild<QLineEdit*>(QStringLiteral("beDesignDatei"));
    auto* standard = dialog.findChild<QCheckBox*>(QStringLiteral("cStandard"));
    auto* konten = dialog.findChild<QCheckBox*>(QStringLiteral("cKonten"));
    ASSERT_TRUE(layouts && design && standard && konten);
    // The layout choice starts disabled. Clicking the standard box enables the layout and
    // design-file fields, disables the accounts box and clears StandardReport on the query.
    EXPECT_FALSE(layouts->isEnabled());
    standard->click();
    EXPECT_TRUE(layouts->isEnabled());
    EXPECT_TRUE(design->isEnabled());
    EXPECT_FALSE(konten->isEnabled());
    EXPECT_FALSE(query.StandardReport);

    // Choosing the whole period disables the year choice, and the test expects StandardReport to
    // be set again.
    dialog.findChild<QCheckBox*>(QStringLiteral("cGesamtPeriode"))->click();
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cbJahr"))->isEnabled());
    EXPECT_TRUE(query.StandardReport);
    // Puts the query's BWA flag back after the dialog has been checked.
    query.BWA = false;
}

TEST_F(StatementWidgetsTest, ThePeriodDialogsSwitchMonthQuarterAndYear)
{
    auto& bilanz = book.statements().BilanzQuery();
    bilanz.FormShow();
    closing::BilanzQueryDialog dialog(bilanz, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zeitraum Bilanz"));
    auto* months = dialog.findChild<QGroupBox*>(QStringLiteral("cxRadioGroup1"));
    auto* quarters = dialog.findChild<QGroupBox*>(QStringLiteral("cxRadioGroup2"));
    auto* output = dialog.findChild<QGroupBox*>(QStringLiteral("rgStandard"));
    ASSERT_TRUE(months && quarters && output);
    // Month filter and quarter filter exclude each other: only the month group starts enabled, and
    // the "Filter Quartale" radio swaps the two.
    EXPECT_TRUE(months->isEnabled());
    EXPECT_FALSE(quarters->isEnabled());
    radio(dialog, QStringLiteral("Filter Quartale"))->click();
    EXPECT_FALSE(months->isEnabled());
    EXPECT_TRUE(quarters->isEnabled());
    radio(dialog, QStringLiteral("Gesamter Zeitraum"))->click();
    EXPECT_FALSE(output->isEnabled());
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("cbJahr"))->isEnabled());
    // cxButton1 accepts the dialog and leaves ExitDlg false; below, cxButton2 on the trial balance
    // dialog sets ExitDlg.
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_FALSE(bilanz.ExitDlg);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    auto& salden = book.statements().SaldenQuery();
    salden.FormShow();
    closing::SaldenQueryDialog saldenDialog(salden, nullptr);
    EXPECT_EQ(saldenDialog.windowTitle(), QStringLiteral("Saldenliste"));
    saldenDialog.findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
    EXPECT_TRUE(salden.ExitDlg);
}

TEST_F(StatementWidgetsTest, ThePagesShowTheFiguresWithTheirTitleAndColumns)
{
    // The balance view is filled before the page is built. changed counts how often the page
    // reports a new query.
    book.views().sbBilanzClick();
    int changed = 0;
    closing::StatementPageWidget page(book.statements(), closing::StatementPage::Bilanz, book.prompts(),
                                      texts, [&] { ++changed; });
    page.refresh();
    auto* grid = page.findChild<platform::grid::GridView*>(QStringLiteral("cxGridBilanzADBTableView1"));
    ASSERT_TRUE(grid);
    // Without a period, the grid shows the balance columns and no monthly sum. SaldoPM sums to the
    // year's result: 1000.00 in January plus 100.00 in February gives 1100.00.
    EXPECT_TRUE(grid->visibleColumnKeys().contains(QStringLiteral("Saldo")));
    EXPECT_FALSE(grid->visibleColumnKeys().contains(QStringLiteral("SummeBasisMonat")));
    EXPECT_EQ(grid->footerSum(QStringLiteral("SaldoPM")), testsupport::m("1100.00"));
    EXPECT_FALSE(page.findChild<QCheckBox*>(QStringLiteral("bZweiteWaehrungBilanz"))->isEnabled());

    // The script stands in for the user in the period dialog. Index 1 of the month group selects
    // February 2025, as the page title below confirms.
    book.bilanzUser = [](closing::TBilanzQuery& query) {
        query.cxRadioButton2Click();
        query.Period.cxRadioGroup1 = 1;
        query.Period.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    };
    page.findChild<QPushButton*>(QStringLiteral("bBilanzQuery"))->click();
    // The query button runs the dialog through the bound script and calls the change callback
    // exactly once.
    EXPECT_EQ(changed, 1);
    page.refresh();
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("cxLabel5"))->text(), QStringLiteral("Februar 2025"));
    EXPECT_TRUE(grid->visibleColumnKeys().contains(QStringLiteral("SummeBasisMonatPM")));
    // February's result is 500.00 revenue minus 400.00 material, which gives 100.00.
    EXPECT_EQ(grid->footerSum(QStringLiteral("SummeBasisMonatPM")), testsupport::m("100.00"));
}

// Books without foreign currencies (a new period of them too) show no foreign-currency column,
// neither on the balance page nor for a period.
TEST_F(StatementWidgetsTest, TheBalancePageShowsForeignCurrencyColumnsOnlyWithForeignCurrencies)
{
    // This page is built before any view is filled. The loop below fills it once without and once
    // with foreign currencies.
    closing::StatementPageWidget page(book.statements(), closing::StatementPage::Bilanz, book.prompts(),
                                      texts, [] {});
    auto* grid = page.findChild<platform::grid::GridView*>(QStringLiteral("cxGridBilanzADBTableView1"));
    ASSERT_TRUE(grid);
    book.bilanzUser = [](closing::TBilanzQuery& query) {
        query.cxRadioButton2Click();
        query.Period.cxRadioGroup1 = 1;
        query.Period.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    };
    // For each setting of the session's KPandFW flag, the foreign-currency columns must appear
    // only when the flag is set, and the prior-year balance must appear in both cases.
    for (const bool kpAndFw : {false, true}) {
        book.session().State().KPandFW = kpAndFw;
        book.views().sbBilanzClick();
        page.refresh();
        const QStringList shown = grid->visibleColumnKeys();
        // The list of shown columns is printed on failure to show which ones the grid chose.
        EXPECT_EQ(shown.contains(QStringLiteral("Fremdwaehrung")), kpAndFw) << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("FW_Saldo")), kpAndFw);
        EXPECT_EQ(shown.contains(QStringLiteral("Vorjahres_FW_Saldo")), kpAndFw);
        EXPECT_TRUE(shown.contains(QStringLiteral("Vorjahres_Saldo")));

        // The same script picks February 2025 again. The period columns then show the monthly base
        // sum, and the foreign monthly sum follows the flag.
        page.findChild<QPushButton*>(QStringLiteral("bBilanzQuery"))->click();
        page.refresh();
        EXPECT_TRUE(grid->visibleColumnKeys().contains(QStringLiteral("SummeBasisMonat")));
        EXPECT_EQ(grid->visibleColumnKeys().contains(QStringLiteral("SummeFWMonat")), kpAndFw);
    }
}

TEST_F(StatementWidgetsTest, ReportDiagramPrintsTheChartAsAPicture)
{
    book.views().sbBilanzClick();
    closing::StatementPageWidget page(book.statements(), closing::StatementPage::Bilanz, book.prompts(),
                                      texts, [] {});
    page.refresh();
    // The diagram button must record exactly one landscape report, titled with the year's closing
    // date, whose single page holds an image item.
    page.findChild<QPushButton*>(QStringLiteral("bReportDiagram"))->click();
    ASSERT_EQ(book.shown.size(), 1u);
    const platform::report::PreparedReport& report = book.shown[0];
    EXPECT_EQ(report.name, QStringLiteral("Bilanz Diagramm"));
    EXPECT_TRUE(report.landscape);
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_TRUE(report.texts().contains(QStringLiteral("Bilanz Diagramm per 31.12.2025"))) << report.texts().join(QLatin1Char('|')).toStdString();
    const auto& items = report.pages[0].items;
    const auto image = std::find_if(items.begin(), items.end(),
                                    [](const auto& item) { return item.kind == platform::report::ObjectKind::Image; });
    ASSERT_NE(image, items.end());
    // The stored image bytes must decode to a non-null QImage, so a placeholder item without a
    // picture fails.
    EXPECT_FALSE(QImage::fromData(image->image).isNull());
}

}  // namespace
