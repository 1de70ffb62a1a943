/*
 * Runs the statements through the main window's menu entries and pages over the session-backed
 * ShellStatementsBook. The tests check the page, LastTS and status text the shell sets, and the
 * signed balances and their sums. They also check that Konto's work columns stay untouched, that
 * every refused query leaves views and state unchanged, and what the monthly comparison writes to
 * Sollwerte. A view that cannot read only reports a database error.
 */
#include "StatementsShellFixture.h"
#include "StatementsTestFixture.h"

#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "books/Messages.h"
#include "closing/StatementPeriod.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using closing::FigureRow;
using closing::PeriodBuilder;
using closing::StatementPage;
using platform::Money;
using testsupport::m;

namespace {

// The statements reached from the main window's menu and pages.
class StatementsTest : public closingtest::StatementsFixtureOn<closingtest::ShellStatementsBook> {};

TEST_F(StatementsTest, TheViewsShowSignedBalancesWhoseSumsAreTheResultAndLeaveKontoAlone)
{
    // Snapshot of Konto's work columns, compared at the end to prove the views compute their
    // figures without writing there.
    const QString before = book.kontoWorkColumns();
    book.session().Form1().click(app::MenuEntry::Bilanz1);
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::Bilanz);
    EXPECT_EQ(book.session().Form1().LastTS, QStringLiteral("Bilanz"));
    // Credits are negative and debits positive: 2030 carries -5000.00, revenue 3200 carries
    // 1077.00 - 77.00 + 500.00 = 1500.00, and material 4000 carries -400.00.
    EXPECT_EQ(row(2030).SaldoPM, m("-5000.00"));
    EXPECT_EQ(row(3200).SaldoPM, m("1500.00"));
    EXPECT_EQ(row(4000).SaldoPM, m("-400.00"));
    // The balance accounts sum to the result: Bank 4600.00 + Kasse 1577.00 - Darlehen 5000.00 -
    // VAT 77.00 = 1100.00.
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SaldoPM), m("1100.00"));

    book.session().Form1().click(app::MenuEntry::sbGuV);
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::Erfolgsrechnung);
    EXPECT_EQ(book.session().Form1().LastTS, QStringLiteral("Erfolgsrechnung"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SaldoPM), m("1100.00"));
    EXPECT_EQ(book.session().Form1().StatusText, closing::StatementViews::StatusLine);
    EXPECT_EQ(book.kontoWorkColumns(), before);

    // The page follows a posting made while it is shown.
    book.book(1000, 3200, "250.00", QDate(2025, 3, 3));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SaldoPM), m("1350.00"));
}

TEST_F(StatementsTest, EveryRefusalLeavesPageAndStateAsTheyWere)
{
    book.session().Form1().click(app::MenuEntry::Bilanz1);
    const QString shownBefore = QString::number(book.views().Rows().size());
    // Each case plays one dialog into a refusal and returns its ExitDlg. The expected message is
    // the only one the prompts may show.
    struct Case { const char* name; std::function<bool()> run; QString message; };
    auto& er = book.statements().ERQuery();
    auto& bilanz = book.statements().BilanzQuery();
    auto& salden = book.statements().SaldenQuery();
    const Case cases[] = {
        {"empty year", [&] { er.FormShow(); er.Year.cbJahr.clear(); er.cxButton1Click(); return er.ExitDlg; },
         closing::YearMissingMessage},
        {"no number", [&] { er.FormShow(); er.Year.cbJahr = QStringLiteral("x"); er.cxButton1Click(); return er.ExitDlg; },
         QStringLiteral("'x' ist kein gültiger Integerwert.")},
        {"quiet month", [&] { er.FormShow(); er.cxRadioGroup1 = 5; er.cxButton1Click(); return er.ExitDlg; },
         closing::TERQuery::NothingMessage},
        {"user BWA without layout", [&] {
             // A BWA with the standard report turned off and no layout is refused. BWA is cleared
             // before returning so the later cases run the plain income query.
             er.BWA = true; er.FormShow(); er.cStandard = false; er.cStandardPropertiesEditValueChanged();
             er.cxButton1Click(); er.BWA = false; return er.ExitDlg; },
         closing::TERQuery::NoLayoutMessage},
        {"quiet balance", [&] { bilanz.FormShow(); bilanz.Period.cxRadioGroup1 = 5; bilanz.cxButton1Click(); return bilanz.ExitDlg; },
         closing::TBilanzQuery::NothingMessage},
        {"balance without year", [&] { bilanz.FormShow(); bilanz.Period.Year.cbJahr.clear(); bilanz.cxButton1Click(); return bilanz.ExitDlg; },
         closing::YearMissingMessage},
        {"quiet trial balance", [&] { salden.FormShow(); salden.Period.cxRadioGroup1 = 5; salden.cxButton1Click(); return salden.ExitDlg; },
         closing::TSaldenQuery::NothingMessage},
    };
    book.clock().set(QDate(2025, 6, 30));
    for (const Case& c : cases) {
        // Messages are cleared per case so each case sees only its own refusal.
        book.prompts().clearMessages();
        EXPECT_TRUE(c.run()) << c.name;
        EXPECT_EQ(book.prompts().messages(), QStringList{c.message}) << c.name;
        // After a refusal, the report kind, the number of rows shown and a known balance must all
        // be as they were before.
        EXPECT_EQ(book.views().State.ERReport, QStringLiteral("a")) << c.name;
        EXPECT_EQ(QString::number(book.views().Rows().size()), shownBefore) << c.name;
        EXPECT_EQ(row(2030).SaldoPM, m("-5000.00")) << c.name;
    }
}

TEST_F(StatementsTest, TheMonthlyComparisonKeepsOneResultRowAndTheMonthsSumToTheYear)
{
    auto& monthly = book.statements().Monatsvergleich();
    // monthProfits returns one result per month, and they must add up to the year: 1000.00 +
    // 100.00 = 1100.00.
    const auto profits = monthly.monthProfits(2025);
    Money year;
    for (const Money& profit : profits)
        year += profit;
    EXPECT_EQ(profits[0], m("1000.00"));
    EXPECT_EQ(profits[1], m("100.00"));
    EXPECT_EQ(year, m("1100.00"));

    // A target row for account 1 with year 2020 precedes two menu runs: one with input 2025 and
    // one with "x", which is refused as a non-integer.
    book.execute(QStringLiteral("insert into Sollwerte (Konto_Nr, Jahr, Januar) values (1, '2020', 777)"));
    book.prompts().expectInput(QStringLiteral("2025"));
    book.session().Form1().click(app::MenuEntry::ErfolgsrechnungMonatsvergleiche1);
    book.prompts().expectInput(QStringLiteral("x"));
    book.session().Form1().click(app::MenuEntry::ErfolgsrechnungMonatsvergleiche1);
    EXPECT_EQ(book.prompts().lastMessage(), QStringLiteral("'x' ist kein gültiger Integerwert."));

    platform::db::Statement row(book.connection(), QStringLiteral(
        "select Jahr, Januar, JanuarIst, FebruarIst from Sollwerte where Konto_Nr = 1"));
    row.execute();
    ASSERT_TRUE(row.next());
    // The 2025 run rewrites the year and fills the actual columns while keeping the target 777.00.
    // Only one row exists for the account.
    EXPECT_EQ(row.getString(0), QStringLiteral("2025"));
    EXPECT_EQ(row.getMoney(1), m("777.00"));
    EXPECT_EQ(row.getMoney(2), m("1000.00"));
    EXPECT_EQ(row.getMoney(3), m("100.00"));
    EXPECT_FALSE(row.next());
    // Only the valid run fills SWREPORT and shows a report, whose total is formatted with an
    // apostrophe as thousands separator.
    EXPECT_EQ(book.rows("SWREPORT"), 1);
    ASSERT_EQ(book.shown.size(), 1u);
    EXPECT_TRUE(closingtest::ShellStatementsBook::text(book.shown[0]).contains(QStringLiteral("1'100.00")))
        << closingtest::ShellStatementsBook::text(book.shown[0]).toStdString();
}

TEST_F(StatementsTest, AViewThatCannotReadSaysSoAndStaysOnItsPage)
{
    book.session().Form1().ActivePage = app::TForm1::Page::TopBuchungen;
    // With the connection detached, each of the two view clicks must show the database error once.
    // The connection is attached again before the checks.
    book.connection().detach();
    book.views().sbBilanzClick();
    book.views().sbGuVClick();
    book.connection().attach(book.databaseParams());
    EXPECT_EQ(book.prompts().messages(),
              (QStringList{books::messages::kDbError, books::messages::kDbError}));
    // A failed read changes neither the active page nor the last tab text.
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::TopBuchungen);
    EXPECT_TRUE(book.session().Form1().LastTS.isEmpty());
}

}  // namespace
