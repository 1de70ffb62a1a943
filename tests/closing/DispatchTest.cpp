#include "StatementsFixture.h"

#include "app/print/PrintDispatch.h"
#include "support/Amount.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using testsupport::m;

namespace {

class DispatchTest : public ::testing::Test {
protected:
    closingtest::StatementsBook book;

    app::TForm1& form() { return book.session().Form1(); }
    app::PrintDispatch& dispatch() { return book.session().PrintDispatcher(); }
    QString lastReport() { return book.shown.empty() ? QString() : closingtest::StatementsBook::text(book.shown.back()); }
    void expectShown(std::initializer_list<const char*> texts)
    {
        const QString report = lastReport();
        for (const char* text : texts)
            EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text << "\n" << report.toStdString();
    }
    static void february(closing::TERQuery& query)
    {
        query.cxRadioGroup1 = 1;
        query.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    }
};

TEST_F(DispatchTest, TheIncomeStatementReportPrintsThePeriodWithItsTitleAndResult)
{
    form().click(app::MenuEntry::sbGuV);
    book.erUser = february;
    book.statements().bERQueryClick();
    ASSERT_EQ(book.shown.size(), 1u);
    EXPECT_EQ(book.reportSum("Saldo_Minus"), m("100.00"));
    EXPECT_EQ(book.reportSum("Saldo"), m("0"));
    expectShown({"Februar 2025", "Warenertrag", "500.00", "100.00"});

    // The plain view prints current balances, the expense negated.
    form().click(app::MenuEntry::Erfolgsrechnung2);
    EXPECT_EQ(book.shown.size(), 2u);
    EXPECT_EQ(book.reportSum("Saldo"), m("1100.00"));
}

TEST_F(DispatchTest, TheBalanceSheetPageAsksForThePeriodFirstAndPrintsByLevel)
{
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
    expectShown({"Gesamte Buchungsperiode", "Bank", "Darlehen EUR", "-5'000.00", "Gewinn / Verlust", "1'100.00"});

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
    EXPECT_FALSE(dispatch().SaldenListe);
    ASSERT_EQ(book.shown.size(), 1u);
    expectShown({"Januar 2025", "Bank", "5'000.00", "Warenertrag"});
    EXPECT_FALSE(lastReport().contains(QStringLiteral("Muster AG"))) << "no personal accounts";

    book.erUser = [](closing::TERQuery& query) { query.cxButton2Click(); };
    form().click(app::MenuEntry::BWA1);
    EXPECT_FALSE(dispatch().BWA);
    EXPECT_EQ(book.shown.size(), 1u);

    book.erUser = [](closing::TERQuery& query) {
        query.cKonten = false;
        february(query);
    };
    form().click(app::MenuEntry::BWA1);
    EXPECT_FALSE(dispatch().BWA);
    ASSERT_EQ(book.shown.size(), 2u);
    expectShown({"Februar 2025"});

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
