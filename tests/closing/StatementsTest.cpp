/*
 * Checks period building and titles, and the statement queries over the bare-context
 * StatementsBook. It covers the income query's month, cumulation and prior-year figures, the
 * balance and trial balance queries, the second-currency figures and their refusal without rates,
 * and the category scheme written to BWA_REPORT. It also checks an opening booked on the first day
 * in chart type KmuSystem. Figures are read back through the fixture's row and pageSum over the
 * views the queries fill.
 */
#include "StatementsTestFixture.h"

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

class StatementsTest : public closingtest::StatementsFixtureOn<closingtest::StatementsBook> {};

TEST_F(StatementsTest, PeriodsAndTheirTitles)
{
    struct Case { closing::StatementPeriod period; QDate von, bis; const char* title; };
    // February covers the leap-year cases: 2016 has 29 days, while 2015 and 2100 have 28, since
    // 2100 is divisible by 100 but not by 400. March's title depends on the chosen month spelling.
    const Case cases[] = {
        {PeriodBuilder::month(2016, 2, closing::MonthSpelling::Umlaut), {2016, 2, 1}, {2016, 2, 29}, "Februar 2016"},
        {PeriodBuilder::month(2015, 2, closing::MonthSpelling::Umlaut), {2015, 2, 1}, {2015, 2, 28}, "Februar 2015"},
        {PeriodBuilder::month(2100, 2, closing::MonthSpelling::Umlaut), {2100, 2, 1}, {2100, 2, 28}, "Februar 2100"},
        {PeriodBuilder::month(2025, 3, closing::MonthSpelling::Ascii), {2025, 3, 1}, {2025, 3, 31}, "Maerz 2025"},
        {PeriodBuilder::month(2025, 3, closing::MonthSpelling::Umlaut), {2025, 3, 1}, {2025, 3, 31}, "März 2025"},
        {PeriodBuilder::quarter(2015, 3), {2015, 7, 1}, {2015, 9, 30}, "3.Quartal 2015"},
        {PeriodBuilder::quarter(2015, 4), {2015, 10, 1}, {2015, 12, 31}, "4.Quartal 2015"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.period.Von, c.von) << c.title;
        EXPECT_EQ(c.period.Bis, c.bis) << c.title;
        EXPECT_EQ(c.period.Title, QString::fromUtf8(c.title));
    }
    // For 01.05.2026 and an end of 31.12.2027, the year choices run from 2000 up to 2028.
    const QStringList years = PeriodBuilder::yearChoices(QDate(2026, 5, 1), QStringLiteral("31.12.2027"));
    EXPECT_EQ(years.first(), QStringLiteral("2000"));
    EXPECT_EQ(years.last(), QStringLiteral("2028"));
}

TEST_F(StatementsTest, TheIncomeQuerySumsTheMonthTheCumulationAndThePriorYear)
{
    // Prior-year figures for 3200 are 100 in January and 200 in February, so the February query
    // gives a prior month of 200.00 and a prior cumulation of 300.00. The current cumulation is
    // 1000.00 + 500.00 = 1500.00, and the difference is 1500.00 - 300.00 = 1200.00.
    book.execute(QStringLiteral("update Konto set PJanuar = 100, PFebruar = 200 where Konto_Nr = 3200"));
    const QString before = book.kontoWorkColumns();
    runER(2);
    auto& query = book.statements().ERQuery();
    EXPECT_FALSE(query.ExitDlg);
    EXPECT_FALSE(query.OnlyKum);
    EXPECT_EQ(row(3200).SummeBasisMonat, m("500.00"));
    EXPECT_EQ(row(3200).SummeBasisMonatKum, m("1500.00"));
    EXPECT_EQ(row(3200).PSummeBasisMonat, m("200.00"));
    EXPECT_EQ(row(3200).PSummeBasisMonatKum, m("300.00"));
    EXPECT_EQ(row(3200).BasisMonatKumDiff, m("1200.00"));
    EXPECT_EQ(row(4000).SummeBasisMonatPM, m("-400.00"));
    // February's result is 500.00 - 400.00 = 100.00, and the cumulated result is 1100.00.
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("100.00"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatKumPM), m("1100.00"));
    EXPECT_EQ(book.views().cxLabel7, QStringLiteral("Februar 2025"));
    EXPECT_EQ(book.views().State.ERReport, QStringLiteral("b"));

    // With the third argument set, the query switches to OnlyKum. The monthly column then holds
    // the whole period's 1100.00, and the prior year stays empty.
    runER(1, QString(), true);
    EXPECT_TRUE(query.OnlyKum);
    EXPECT_EQ(book.views().State.AktERFilterTitle, QStringLiteral("Gesamte Periode"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("1100.00"));
    EXPECT_EQ(row(3200).PSummeBasisMonat, Money());
    EXPECT_EQ(book.kontoWorkColumns(), before);
}

TEST_F(StatementsTest, TheBalanceQueryBalancesWithTheResultAndTheTrialBalanceDebitsEqualCredits)
{
    auto& bilanz = book.statements().BilanzQuery();
    bilanz.FormShow();
    // The whole booking period gives the balance its label and sets the chart to the monthly base
    // sum field.
    bilanz.cxRadioButton1Click();
    bilanz.cxButton1Click();
    ASSERT_FALSE(bilanz.ExitDlg);
    EXPECT_EQ(row(2030).SummeBasisMonatPM, m("-5000.00"));
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SummeBasisMonatPM), m("1100.00"));
    EXPECT_EQ(book.views().cxLabel5, QStringLiteral("Gesamte Buchungsperiode"));
    EXPECT_EQ(book.views().ChartField, QStringLiteral("SummeBasisMonat"));

    bilanz.FormShow();
    // Radio button 3 with quarter index 0 gives the first quarter.
    bilanz.cxRadioButton3Click();
    bilanz.Period.cxRadioGroup2 = 0;
    bilanz.cxButton1Click();
    EXPECT_EQ(book.views().cxLabel5, QStringLiteral("1.Quartal 2025"));

    auto& salden = book.statements().SaldenQuery();
    salden.FormShow();
    salden.cxRadioButton1Click();
    salden.cxButton1Click();
    ASSERT_FALSE(salden.ExitDlg);
    // The trial balance must balance: Bank alone has 5000.00 in debits and 400.00 in credits. It
    // also puts the income report back to kind "a" with the whole-range title and no total column.
    const auto [soll, haben] = book.debitsAndCredits();
    EXPECT_EQ(soll, haben);
    EXPECT_EQ(row(1020).SummeBasisSoll, m("5000.00"));
    EXPECT_EQ(row(1020).SummeBasisHaben, m("400.00"));
    EXPECT_EQ(book.views().State.ERReport, QStringLiteral("a"));
    EXPECT_EQ(book.views().State.AktERFilterTitle, QStringLiteral("Gesamter Zeitraum"));
    EXPECT_FALSE(book.views().ERColumns.Total);
    // Every row on the income page must have a column number below 6.
    for (const FigureRow& r : book.views().pageRows(StatementPage::Erfolgsrechnung))
        EXPECT_LT(r.Spalten_Nr, 6) << r.Konto_Nr;
}

TEST_F(StatementsTest, TheSecondCurrencyTakesTheReversePairAndSaysWhenThereIsNone)
{
    book.session().State().AktZweitWaehrung = QStringLiteral("EUR");
    book.session().State().KPandFW = true;
    auto& views = book.views();
    views.sbBilanzClick();
    views.bZweiteWaehrungBilanz = true;
    views.bZweiteWaehrungBilanzClick();
    EXPECT_TRUE(views.State.SecondCurrency);
    // 4600.00 CHF at EUR -> CHF 1.08 only.
    EXPECT_EQ(row(1020).ZweitWaehrung_Saldo.toExactString(), QStringLiteral("4259.2593"));
    // For 2030, the signed second-currency balance is the negated unsigned one.
    EXPECT_EQ(row(2030).SaldoPM_ZweitWaehrung, -row(2030).ZweitWaehrung_Saldo);
    EXPECT_EQ(views.ZweitWaehrungCaption, QStringLiteral("Saldo EUR"));

    // Without any exchange rate, the second-currency request is turned off again and the
    // missing-rate message is shown.
    book.execute(QStringLiteral("delete from Wechselkurs"));
    views.sbBilanzClick();
    views.bZweiteWaehrungBilanzClick();
    EXPECT_FALSE(views.State.SecondCurrency);
    EXPECT_EQ(book.prompts().lastMessage(), books::messages::kRateMissing);
}

TEST_F(StatementsTest, TheCategorySchemeSumsToTheResult)
{
    // With 3200 in category 301 and 4000 in category 305, the scheme holds 1500.00 and 400.00. The
    // gross profit is 1500.00 - 400.00 = 1100.00, which equals the year's result.
    book.execute(QStringLiteral("update Konto set Kategorie = 301 where Konto_Nr = 3200"));
    book.execute(QStringLiteral("update Konto set Kategorie = 305 where Konto_Nr = 4000"));
    book.views().sbGuVClick();
    book.statements().Reports().CollectSumsKategInTable();
    platform::db::Statement bwa(book.connection(), QStringLiteral(
        "select Kateg301, Kateg305, Gesamtleistung, Rohertrag, JahresErgebnis from BWA_REPORT"));
    bwa.execute();
    ASSERT_TRUE(bwa.next());
    EXPECT_EQ(bwa.getMoney(0), m("1500.00"));
    EXPECT_EQ(bwa.getMoney(1), m("400.00"));
    EXPECT_EQ(bwa.getMoney(3), m("1100.00"));
    EXPECT_EQ(bwa.getMoney(4), m("1100.00"));
    bwa.close();

    // An extra category code 399 makes the collection throw, and BWA_REPORT still holds the one
    // row written before.
    book.execute(QStringLiteral("insert into KategZiffern (Kat_Code) values (399)"));
    EXPECT_THROW(book.statements().Reports().CollectSumsKategInTable(), std::exception);
    EXPECT_EQ(book.rows("BWA_REPORT"), 1);
}

}  // namespace

namespace {

TEST_F(StatementsTest, AnOpeningOnDayOneInChartTwoKeepsEveryLaterAccountInTheMonth)
{
    // Under KmuSystem, a 300.00 opening on 01.01. must count in January.
    book.session().State().Kontenplan_ID = books::ChartType::KmuSystem;
    book.book(1000, 9000, "300.00", QDate(2025, 1, 1));
    book.book(9000, 2030, "300.00", QDate(2025, 1, 1));
    auto& bilanz = book.statements().BilanzQuery();
    bilanz.FormShow();
    bilanz.Period.cxRadioGroup1 = 0;
    bilanz.Period.Year.cbJahr = QStringLiteral("2025");
    bilanz.cxButton1Click();
    ASSERT_FALSE(bilanz.ExitDlg);
    // January's Kasse is 1077.00 + 300.00 = 1377.00, the output tax of 77.00 sits on 2200, and the
    // loan grows to 5000.00 + 300.00.
    EXPECT_EQ(row(1000).SummeBasisMonat, m("1377.00"));
    EXPECT_EQ(row(2200).SummeBasisMonatPM, m("-77.00"));
    EXPECT_EQ(row(2030).SummeBasisMonatPM, m("-5300.00"));
    // The balance sheet of January balances with January's result.
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SummeBasisMonatPM), m("1000.00"));
    // January's income query must give the same 1000.00 as the January balance sheet.
    runER(1);
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("1000.00"));
}

}  // namespace

namespace {

}  // namespace
