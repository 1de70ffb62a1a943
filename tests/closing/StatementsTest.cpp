#include "StatementsShellFixture.h"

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

class StatementsTest : public ::testing::Test {
protected:
    closingtest::ShellStatementsBook book;

    const FigureRow& row(int kontoNr) { return book.row(kontoNr); }
    Money pageSum(StatementPage page, Money FigureRow::*column) { return book.pageSum(page, column); }
    void runER(int month, const QString& year = QStringLiteral("2025"), bool whole = false)
    {
        auto& query = book.statements().ERQuery();
        query.BWA = false;
        query.FormShow();
        query.cxRadioGroup1 = month - 1;
        query.Year.cbJahr = year;
        query.cGesamtPeriode = whole;
        query.cGesamtPeriodeClick();
        query.cxButton1Click();
    }
};

TEST_F(StatementsTest, PeriodsAndTheirTitles)
{
    struct Case { closing::StatementPeriod period; QDate von, bis; const char* title; };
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
    const QStringList years = PeriodBuilder::yearChoices(QDate(2026, 5, 1), QStringLiteral("31.12.2027"));
    EXPECT_EQ(years.first(), QStringLiteral("2000"));
    EXPECT_EQ(years.last(), QStringLiteral("2028"));
}

TEST_F(StatementsTest, TheViewsShowSignedBalancesWhoseSumsAreTheResultAndLeaveKontoAlone)
{
    const QString before = book.kontoWorkColumns();
    book.session().Form1().click(app::MenuEntry::Bilanz1);
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::Bilanz);
    EXPECT_EQ(book.session().Form1().LastTS, QStringLiteral("Bilanz"));
    EXPECT_EQ(row(2030).SaldoPM, m("-5000.00"));
    EXPECT_EQ(row(3200).SaldoPM, m("1500.00"));
    EXPECT_EQ(row(4000).SaldoPM, m("-400.00"));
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

TEST_F(StatementsTest, TheIncomeQuerySumsTheMonthTheCumulationAndThePriorYear)
{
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
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("100.00"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatKumPM), m("1100.00"));
    EXPECT_EQ(book.views().cxLabel7, QStringLiteral("Februar 2025"));
    EXPECT_EQ(book.views().State.ERReport, QStringLiteral("b"));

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
    bilanz.cxRadioButton1Click();
    bilanz.cxButton1Click();
    ASSERT_FALSE(bilanz.ExitDlg);
    EXPECT_EQ(row(2030).SummeBasisMonatPM, m("-5000.00"));
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SummeBasisMonatPM), m("1100.00"));
    EXPECT_EQ(book.views().cxLabel5, QStringLiteral("Gesamte Buchungsperiode"));
    EXPECT_EQ(book.views().ChartField, QStringLiteral("SummeBasisMonat"));

    bilanz.FormShow();
    bilanz.cxRadioButton3Click();
    bilanz.Period.cxRadioGroup2 = 0;
    bilanz.cxButton1Click();
    EXPECT_EQ(book.views().cxLabel5, QStringLiteral("1.Quartal 2025"));

    auto& salden = book.statements().SaldenQuery();
    salden.FormShow();
    salden.cxRadioButton1Click();
    salden.cxButton1Click();
    ASSERT_FALSE(salden.ExitDlg);
    const auto [soll, haben] = book.debitsAndCredits();
    EXPECT_EQ(soll, haben);
    EXPECT_EQ(row(1020).SummeBasisSoll, m("5000.00"));
    EXPECT_EQ(row(1020).SummeBasisHaben, m("400.00"));
    EXPECT_EQ(book.views().State.ERReport, QStringLiteral("a"));
    EXPECT_EQ(book.views().State.AktERFilterTitle, QStringLiteral("Gesamter Zeitraum"));
    EXPECT_FALSE(book.views().ERColumns.Total);
    for (const FigureRow& r : book.views().pageRows(StatementPage::Erfolgsrechnung))
        EXPECT_LT(r.Spalten_Nr, 6) << r.Konto_Nr;
}

TEST_F(StatementsTest, EveryRefusalLeavesPageAndStateAsTheyWere)
{
    book.session().Form1().click(app::MenuEntry::Bilanz1);
    const QString shownBefore = QString::number(book.views().Rows().size());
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
        book.prompts().clearMessages();
        EXPECT_TRUE(c.run()) << c.name;
        EXPECT_EQ(book.prompts().messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(book.views().State.ERReport, QStringLiteral("a")) << c.name;
        EXPECT_EQ(QString::number(book.views().Rows().size()), shownBefore) << c.name;
        EXPECT_EQ(row(2030).SaldoPM, m("-5000.00")) << c.name;
    }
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
    EXPECT_EQ(row(2030).SaldoPM_ZweitWaehrung, -row(2030).ZweitWaehrung_Saldo);
    EXPECT_EQ(views.ZweitWaehrungCaption, QStringLiteral("Saldo EUR"));

    book.execute(QStringLiteral("delete from Wechselkurs"));
    views.sbBilanzClick();
    views.bZweiteWaehrungBilanzClick();
    EXPECT_FALSE(views.State.SecondCurrency);
    EXPECT_EQ(book.prompts().lastMessage(), books::messages::kRateMissing);
}

TEST_F(StatementsTest, TheCategorySchemeSumsToTheResult)
{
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

    book.execute(QStringLiteral("insert into KategZiffern (Kat_Code) values (399)"));
    EXPECT_THROW(book.statements().Reports().CollectSumsKategInTable(), std::exception);
    EXPECT_EQ(book.rows("BWA_REPORT"), 1);
}

TEST_F(StatementsTest, TheMonthlyComparisonKeepsOneResultRowAndTheMonthsSumToTheYear)
{
    auto& monthly = book.statements().Monatsvergleich();
    const auto profits = monthly.monthProfits(2025);
    Money year;
    for (const Money& profit : profits)
        year += profit;
    EXPECT_EQ(profits[0], m("1000.00"));
    EXPECT_EQ(profits[1], m("100.00"));
    EXPECT_EQ(year, m("1100.00"));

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
    EXPECT_EQ(row.getString(0), QStringLiteral("2025"));
    EXPECT_EQ(row.getMoney(1), m("777.00"));
    EXPECT_EQ(row.getMoney(2), m("1000.00"));
    EXPECT_EQ(row.getMoney(3), m("100.00"));
    EXPECT_FALSE(row.next());
    EXPECT_EQ(book.rows("SWREPORT"), 1);
    ASSERT_EQ(book.shown.size(), 1u);
    EXPECT_TRUE(closingtest::ShellStatementsBook::text(book.shown[0]).contains(QStringLiteral("1'100.00")))
        << closingtest::ShellStatementsBook::text(book.shown[0]).toStdString();
}

}  // namespace

namespace {

TEST_F(StatementsTest, AnOpeningOnDayOneInChartTwoKeepsEveryLaterAccountInTheMonth)
{
    book.session().State().Kontenplan_ID = books::ChartType::KmuSystem;
    book.book(1000, 9000, "300.00", QDate(2025, 1, 1));
    book.book(9000, 2030, "300.00", QDate(2025, 1, 1));
    auto& bilanz = book.statements().BilanzQuery();
    bilanz.FormShow();
    bilanz.Period.cxRadioGroup1 = 0;
    bilanz.Period.Year.cbJahr = QStringLiteral("2025");
    bilanz.cxButton1Click();
    ASSERT_FALSE(bilanz.ExitDlg);
    EXPECT_EQ(row(1000).SummeBasisMonat, m("1377.00"));
    EXPECT_EQ(row(2200).SummeBasisMonatPM, m("-77.00"));
    EXPECT_EQ(row(2030).SummeBasisMonatPM, m("-5300.00"));
    // The balance sheet of January balances with January's result.
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SummeBasisMonatPM), m("1000.00"));
    runER(1);
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("1000.00"));
}

}  // namespace

namespace {

TEST_F(StatementsTest, AViewThatCannotReadSaysSoAndStaysOnItsPage)
{
    book.session().Form1().ActivePage = app::TForm1::Page::TopBuchungen;
    book.connection().detach();
    book.views().sbBilanzClick();
    book.views().sbGuVClick();
    book.connection().attach(book.databaseParams());
    EXPECT_EQ(book.prompts().messages(),
              (QStringList{books::messages::kDbError, books::messages::kDbError}));
    EXPECT_EQ(book.session().Form1().ActivePage, app::TForm1::Page::TopBuchungen);
    EXPECT_TRUE(book.session().Form1().LastTS.isEmpty());
}

}  // namespace
