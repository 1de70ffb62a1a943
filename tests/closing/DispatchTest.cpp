/*
 * Drives the main window's print dispatch through its menu entries and print command, using a
 * shell statements book whose query dialogs are answered by the callbacks erUser, bilanzUser and
 * saldenUser, each set before the click that opens its dialog. Every printed report is appended to
 * book.shown. Tests check how many reports came out, their text through lastReport and
 * expectShown, and column sums through reportSum. DispatchVariantsTest adds a temporary folder for
 * user design files. The dispatcher's SaldenListe and BWA flags are checked to be false again
 * after each one-shot request, including refused ones.
 */
#include "StatementsShellFixture.h"

#include "app/print/PrintDispatch.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include "platform/report/ReportEngine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::m;

namespace {

// gtest builds a new fixture for each test, so every test starts from a fresh book with nothing in
// book.shown.
class DispatchTest : public ::testing::Test {
protected:
    closingtest::ShellStatementsBook book;

    app::TForm1& form() { return book.session().Form1(); }
    app::PrintDispatch& dispatch() { return book.session().PrintDispatcher(); }
    // Returns an empty string when nothing was shown, so expectShown then fails on each text
    // instead of calling back() on an empty list.
    QString lastReport() { return book.shown.empty() ? QString() : closingtest::ShellStatementsBook::text(book.shown.back()); }
    // Looks only in the newest report, so texts from earlier reports of the same test never
    // satisfy it; on failure it prints the missing text and the whole report.
    void expectShown(std::initializer_list<const char*> texts)
    {
        const QString report = lastReport();
        for (const char* text : texts)
            EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text << "\n" << report.toStdString();
    }
    // Static so that the captureless dialog lambdas in the tests can call it. The tests expect the
    // report it leads to to name "Februar 2025".
    static void february(closing::TERQuery& query)
    {
        query.cxRadioGroup1 = 1;
        query.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    }
};

TEST_F(DispatchTest, TheIncomeStatementReportPrintsThePeriodWithItsTitleAndResult)
{
    // Switches to the income statement page; the report itself is started below through
    // bERQueryClick once the dialog callback is in place.
    form().click(app::MenuEntry::sbGuV);
    book.erUser = february;
    book.statements().bERQueryClick();
    ASSERT_EQ(book.shown.size(), 1u);
    EXPECT_EQ(book.reportSum("Saldo_Minus"), m("100.00"));
    EXPECT_EQ(book.reportSum("Saldo"), m("0"));
    expectShown({"Februar 2025", "Warenertrag", "500.00", "100.00"});

    // The plain view prints current balances, the expense negated.
    form().click(app::MenuEntry::Erfolgsrechnung2);
    // The second view needs no dialog answer, so it prints a second report at once.
    EXPECT_EQ(book.shown.size(), 2u);
    EXPECT_EQ(book.reportSum("Saldo"), m("1100.00"));
}

TEST_F(DispatchTest, TheBalanceSheetPageAsksForThePeriodFirstAndPrintsByLevel)
{
    // No bilanzUser is set yet, and the counts below show that this first click prints nothing;
    // only the second click asks for the period and prints.
    form().click(app::MenuEntry::Bilanz2);
    int asked = 0;
    book.bilanzUser = [&](closing::TBilanzQuery& query) {
        ++asked;
        query.cxRadioButton1Click();
        query.cxButton1Click();
    };
    form().click(app::MenuEntry::Bilanz2);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(book.shown.size(), 1u);
    EXPECT_EQ(book.reportSum("Saldo_Minus"), m("1100.00"));
    // Both sides positive, the result their difference; the sheet names its day.
    expectShown({"per 31.12.2025", "Bank", "Darlehen EUR", "5'000.00", "Gewinn / Verlust", "1'100.00"});
    // The loan appears with a positive amount only, never with a minus sign.
    EXPECT_FALSE(lastReport().contains(QStringLiteral("-5'000.00")));

    // Other levels print the three-level balance sheet, not nothing.
    book.session().State().A = 2;
    form().ActivePage = app::TForm1::Page::Bilanz;
    form().run(books::Command::PrintClick);
    EXPECT_EQ(book.shown.size(), 2u);
}

TEST_F(DispatchTest, TheTrialBalanceAndTheBusinessEvaluationAreOneShotRequests)
{
    book.saldenUser = [](closing::TSaldenQuery& query) {
        query.Period.cxRadioGroup1 = 0;
        query.Period.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    };
    form().click(app::MenuEntry::Saldenliste1);
    // The flag is cleared once the request has run, so the next click starts a new request.
    EXPECT_FALSE(dispatch().SaldenListe);
    ASSERT_EQ(book.shown.size(), 1u);
    expectShown({"Januar 2025", "Bank", "5'000.00", "Warenertrag"});
    EXPECT_FALSE(lastReport().contains(QStringLiteral("Muster AG"))) << "no personal accounts";

    // Answering with the second button produces no report, since the count stays at one, yet the
    // BWA flag is still cleared.
    book.erUser = [](closing::TERQuery& query) { query.cxButton2Click(); };
    form().click(app::MenuEntry::BWA1);
    EXPECT_FALSE(dispatch().BWA);
    EXPECT_EQ(book.shown.size(), 1u);

    // Without accounts a standard BWA for February is printed.
    book.erUser = [](closing::TERQuery& query) {
        query.cKonten = false;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    EXPECT_FALSE(dispatch().BWA);
    ASSERT_EQ(book.shown.size(), 2u);
    expectShown({"Februar 2025"});

    // With cKonten set, the report lists individual accounts, and the PlusGuVKontos state is not
    // left switched on afterwards.
    book.erUser = [](closing::TERQuery& query) {
        query.cKonten = true;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    ASSERT_EQ(book.shown.size(), 3u);
    expectShown({"Warenertrag", "Materialaufwand"});
    EXPECT_FALSE(book.views().State.PlusGuVKontos);
}

}  // namespace

namespace {

// Adds a temporary folder, removed with the fixture, to hold design files written during a test.
class DispatchVariantsTest : public DispatchTest {
protected:
    QTemporaryDir folder;

    // Each call writes the given layout to the same Design.fr3 in the folder, replacing any
    // earlier one, and returns its path.
    QString designFile(const char* layout)
    {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Design.fr3"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(layout);
        return path;
    }
};

TEST_F(DispatchVariantsTest, APeriodOverTwoYearsCumulatesFromItsStartWithoutPriorYear)
{
    book.session().State().Periode_Beginn = QStringLiteral("01.07.2024");
    book.session().State().Periode_Ende = QStringLiteral("30.06.2025");
    // Stores 999 in the account's February column so the check at the end shows the report does
    // not print that stored value for a period spanning two years.
    book.execute(QStringLiteral("update Konto set PFebruar = 999 where Konto_Nr = 3200"));
    book.erUser = [](closing::TERQuery& query) {
        query.cKonten = true;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    const auto& query = book.statements().ERQuery();
    // The query switches itself to cumulative-only reporting with a month column for this period.
    EXPECT_TRUE(query.OnlyKum);
    EXPECT_TRUE(query.ReportMonth);
    ASSERT_EQ(book.shown.size(), 1u);
    expectShown({"Monat und kumuliert", "Warenertrag", "1'500.00"});
    EXPECT_FALSE(lastReport().contains(QStringLiteral("999.00")));
}

TEST_F(DispatchVariantsTest, AUserDesignReadsItsLayoutAndAWrongOneIsRefused)
{
    // Two templates of different Type; the dialog offers only the one inserted with Type 2.
    book.execute(QStringLiteral("insert into GUV_BWA_TEMPLATE (ID, Bezeichnung, Type) values (5, 'Kurz', 2)"));
    book.execute(QStringLiteral("insert into GUV_BWA_TEMPLATE (ID, Bezeichnung, Type) values (6, 'ER-Aufbau', 1)"));
    // Links account 3200 through category 301 to the template's category and account rows, so the
    // user design has Warenertrag to list.
    book.execute(QStringLiteral("update Konto set Kategorie = 301 where Konto_Nr = 3200"));
    book.execute(QStringLiteral("insert into Template_Kategorie (ID, GuV_BWA_Template_ID, Kategorie_ID, Name) values (1, 5, 301, 'Erlöse')"));
    book.execute(QStringLiteral("insert into Template_Konto (ID, Template_Kategorie_ID, Konto_ID, Name) values (1, 1, 3200, 'Warenertrag')"));
    // The title band pulls ERFilterTitle from BH and the data band lists KontoName and
    // SummeBasisMonat from the BWA dataset.
    const QString design = designFile(
        "<report name=\"Eigene BWA\"><page left=\"15\" top=\"12\" right=\"12\" bottom=\"12\"/>"
        "<band kind=\"reportTitle\" height=\"8\"><text width=\"180\" height=\"6\">Eigene BWA [BH.\"ERFilterTitle\"]</text></band>"
        "<band kind=\"masterData\" dataset=\"BWA\" height=\"5\"><text width=\"60\" height=\"5\">[BWA.\"KontoName\"]</text>"
        "<text x=\"70\" width=\"40\" height=\"5\" format=\"money\">[BWA.\"SummeBasisMonat\"]</text></band></report>");
    QStringList offered;
    book.erUser = [&](closing::TERQuery& query) {
        // Records the names the dialog offers before any choice is made.
        for (const closing::TAufbau& aufbau : query.cbGuVBWADatas)
            offered << aufbau.Bezeichnung;
        // Standard is switched off and its change handler run before the template index is chosen
        // and its own handler run.
        query.cStandard = false;
        query.cStandardPropertiesEditValueChanged();
        query.cbGuVBWADatasIndex = 0;
        query.cbGuVBWADatasPropertiesEditValueChanged();
        query.DesignDatei = design;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Kurz")});
    ASSERT_EQ(book.shown.size(), 1u);
    expectShown({"Eigene BWA Februar 2025", "Warenertrag", "500.00"});
    EXPECT_FALSE(dispatch().BWA);

    // A following income-statement report takes its own branch, and a broken design says so.
    form().ActivePage = app::TForm1::Page::Erfolgsrechnung;
    book.erUser = [&](closing::TERQuery& query) {
        query.cStandard = false;
        query.cStandardPropertiesEditValueChanged();
        // This file is never written, so the engine cannot read it.
        query.DesignDatei = QDir(folder.path()).filePath(QStringLiteral("fehlt.fr3"));
        february(query);
    };
    book.statements().bERQueryClick();
    EXPECT_EQ(book.prompts().lastMessage(), platform::report::ReportEngine::WrongReportMessage);
    // The income statement sums are still computed although the design was refused.
    EXPECT_EQ(book.reportSum("Saldo_Minus"), m("100.00"));
}

TEST_F(DispatchVariantsTest, AStandardBusinessEvaluationOutsideTheThreeChartsSaysSo)
{
    // Sets a chart type value for which no standard BWA exists; no report is shown, the refusal
    // message appears and the BWA flag is cleared.
    book.session().State().Kontenplan_ID = static_cast<books::ChartType>(4);
    book.erUser = [](closing::TERQuery& query) {
        query.cKonten = false;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    EXPECT_TRUE(book.shown.empty());
    EXPECT_EQ(book.prompts().lastMessage(), closing::StatementReports::NoStandardBWAMessage);
    EXPECT_FALSE(dispatch().BWA);
}

TEST_F(DispatchVariantsTest, AnAccountWithoutCategoryStaysInTheTrialBalance)
{
    // An account with category 0 must still be listed, under "Ohne Kategorie".
    book.execute(QStringLiteral("update Konto set Kategorie = 0 where Konto_Nr = 1000"));
    book.saldenUser = [](closing::TSaldenQuery& query) {
        query.cxRadioButton1Click();
        query.cxButton1Click();
    };
    form().click(app::MenuEntry::Saldenliste1);
    ASSERT_EQ(book.shown.size(), 1u);
    expectShown({"Ohne Kategorie", "Kasse", "1'577.00", "Gesamter Zeitraum"});
}

}  // namespace
