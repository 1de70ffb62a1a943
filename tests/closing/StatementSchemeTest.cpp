/*
 * Checks that the statement views over the scheme book agree with each other: balance sheet,
 * income statement, the category scheme read back from table BWA_REPORT, the month comparison and
 * the trial balance. The fixture drives the query dialogs as a user would, setting their fields
 * and pressing their buttons. It then reads figure rows by account number or sums one column over
 * a page. One test traces the year's result of 1500.00 through every group of the scheme and the
 * closing balances. The other picks March 2025 and checks the month and cumulated figures in each
 * view.
 */
#include "StatementsFixture.h"

#include "closing/StatementPeriod.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using closing::FigureRow;
using closing::StatementPage;
using platform::Money;
using testsupport::m;

namespace {

class StatementSchemeTest : public ::testing::Test {
protected:
    closingtest::SchemeBook book;

    const FigureRow& row(int kontoNr) { return book.row(kontoNr); }
    // Sums one Money column, named by a member pointer such as &FigureRow::SaldoPM, over the rows
    // of one statement page.
    Money pageSum(StatementPage page, Money FigureRow::*column) { return book.pageSum(page, column); }
    // March 2025 in a query with a period choice.
    template <class Query>
    static void queryMarch(Query& query)
    {
        // The dialog is shown first, then the period choice and year the comment names are set,
        // and the button runs the query.
        query.FormShow();
        query.Period.cxRadioGroup1 = 2;
        query.Period.Year.cbJahr = QStringLiteral("2025");
        query.cxButton1Click();
    }
    Money bwa(const char* column)
    {
        // The column name is joined into the SQL text, so only these names pass. Any other name
        // throws std::invalid_argument before a statement is built.
        static const QStringList allowed{"Kateg302", "Kateg305", "Kateg308", "Kateg310", "Kateg314", "Kateg318",
                                         "Kateg319", "Kateg321", "Gesamtleistung", "Rohertrag", "Gesamtkosten",
                                         "Betriebsergebnis", "VorlErgebnis", "AussErgebnis", "JahresErgebnis"};
        const QString name = QString::fromLatin1(column);
        if (!allowed.contains(name))
            throw std::invalid_argument("unknown column");
        platform::db::Statement read(book.connection(), QStringLiteral("select ") + name
                                                            + QStringLiteral(" from BWA_REPORT"));
        read.execute();
        // CollectSumsKategInTable must have filled BWA_REPORT beforehand; an empty table throws.
        if (!read.next())
            throw std::runtime_error("no BWA_REPORT row");
        const Money value = read.getMoney(0);
        read.close();
        return value;
    }

    // The statements of the year agree: balance sheet with result, income statement, the scheme's
    // annual result, the twelve months; the trial balance's debits equal its credits; Konto and
    // the books are untouched.
    void expectTheYearAgrees(const Money& result)
    {
        // Snapshot of Konto's work columns, compared at the end to show that none of the views
        // writes to Konto.
        const QString before = book.kontoWorkColumns();
        book.views().sbBilanzClick();
        EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SaldoPM), result);
        book.views().sbGuVClick();
        EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SaldoPM), result);
        book.statements().Reports().CollectSumsKategInTable();
        EXPECT_EQ(bwa("JahresErgebnis"), result);

        Money months;
        for (const Money& profit : book.statements().Monatsvergleich().monthProfits(2025))
            months += profit;
        EXPECT_EQ(months, result);

        auto& salden = book.statements().SaldenQuery();
        salden.FormShow();
        salden.cxRadioButton1Click();
        salden.cxButton1Click();
        ASSERT_FALSE(salden.ExitDlg);
        // The trial balance's debit total must equal its credit total.
        const auto [soll, haben] = book.debitsAndCredits();
        EXPECT_EQ(soll, haben);
        EXPECT_EQ(book.kontoWorkColumns(), before);
        EXPECT_EQ(book.bookViolations(), QStringList());
    }
};

TEST_F(StatementSchemeTest, EveryGroupOfTheSchemeAddsToTheYearsResult)
{
    expectTheYearAgrees(m("1500.00"));

    struct Case { const char* column; const char* amount; };
    // The groups chain as follows: Rohertrag 2100.00 = 2500.00 - 400.00; Betriebsergebnis 1300.00
    // = 2100.00 - 800.00; VorlErgebnis 1310.00 = 1300.00 + 30.00 - 20.00; AussErgebnis 1560.00 =
    // 1310.00 + 300.00 - 50.00; JahresErgebnis 1500.00 = 1560.00 - 60.00.
    const Case cases[] = {
        {"Kateg302", "2500.00"}, {"Gesamtleistung", "2500.00"},
        {"Kateg305", "400.00"},  {"Rohertrag", "2100.00"},
        {"Kateg308", "800.00"},  {"Gesamtkosten", "800.00"},   {"Betriebsergebnis", "1300.00"},
        {"Kateg310", "30.00"},   {"Kateg314", "20.00"},       {"VorlErgebnis", "1310.00"},
        {"Kateg318", "300.00"},  {"Kateg319", "50.00"},       {"AussErgebnis", "1560.00"},
        {"Kateg321", "60.00"},   {"JahresErgebnis", "1500.00"},
    };
    book.views().sbGuVClick();
    book.statements().Reports().CollectSumsKategInTable();
    for (const Case& c : cases)
        EXPECT_EQ(bwa(c.column), m(c.amount)) << c.column;

    // The paid invoice leaves the debtor at zero, the tax owed and the bank with the payment.
    book.views().sbBilanzClick();
    EXPECT_EQ(row(1020).Saldo, m("4827.00"));
    EXPECT_EQ(row(1000).Saldo, m("1827.00"));
    // SaldoPM carries the sign, so the 154.00 tax owed reads negative.
    EXPECT_EQ(row(2200).SaldoPM, m("-154.00"));
    EXPECT_EQ(row(1100).Saldo, Money());
}

TEST_F(StatementSchemeTest, TheMonthOfTheInvoiceBalancesWithItsResultAndTheTrialBalanceShowsThePartner)
{
    auto& bilanz = book.statements().BilanzQuery();
    queryMarch(bilanz);
    ASSERT_FALSE(bilanz.ExitDlg);
    EXPECT_EQ(book.views().cxLabel5, QStringLiteral("März 2025"));
    // The balance sheet's month column sums to March's result of 400.00, the same month result the
    // income statement gives below.
    EXPECT_EQ(row(1020).SummeBasisMonat, m("227.00"));
    EXPECT_EQ(row(2200).SummeBasisMonatPM, m("-77.00"));
    EXPECT_EQ(pageSum(StatementPage::Bilanz, &FigureRow::SummeBasisMonatPM), m("400.00"));

    auto& er = book.statements().ERQuery();
    er.BWA = false;
    er.FormShow();
    er.cxRadioGroup1 = 2;
    er.Year.cbJahr = QStringLiteral("2025");
    er.cxButton1Click();
    ASSERT_FALSE(er.ExitDlg);
    EXPECT_EQ(row(3200).SummeBasisMonat, m("1000.00"));
    // SummeBasisMonat holds March alone, and SummeBasisMonatKum holds the year up to March:
    // 2500.00 on 3200, of which 1000.00 fell in March.
    EXPECT_EQ(row(3200).SummeBasisMonatKum, m("2500.00"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatPM), m("400.00"));
    EXPECT_EQ(pageSum(StatementPage::Erfolgsrechnung, &FigureRow::SummeBasisMonatKumPM), m("1500.00"));
    book.statements().Reports().CollectSumsKategInTable();
    EXPECT_EQ(bwa("Gesamtleistung"), m("1000.00"));
    EXPECT_EQ(bwa("JahresErgebnis"), m("400.00"));

    auto& salden = book.statements().SaldenQuery();
    queryMarch(salden);
    ASSERT_FALSE(salden.ExitDlg);
    // Account 100001 has equal debits and credits in March, so its month balance is zero.
    EXPECT_EQ(row(100001).SummeBasisSoll, m("1077.00"));
    EXPECT_EQ(row(100001).SummeBasisHaben, m("1077.00"));
    EXPECT_EQ(row(100001).SummeBasisMonat, Money());
    // monthProfits is indexed from zero, so [2] is March.
    EXPECT_EQ(book.statements().Monatsvergleich().monthProfits(2025)[2], m("400.00"));
}

}  // namespace
