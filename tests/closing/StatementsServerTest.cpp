// Two users with statements of different periods on one bookkeeping, through the Firebird server
// that scripts/firebird-server.sh runs on 127.0.0.1:3050.

#include "StatementsShellFixture.h"
#include "VatShellFixture.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportEngine.h"
#include "support/Amount.h"
#include "support/TestServer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using testsupport::m;

namespace {

// Two users on one copy of the first one's books, through the server; detached at the end.
template <class Book>
class SharedBooks {
public:
    // Detaches a and copies its database on the server. Only if the copy succeeds are both users
    // attached to the copy; otherwise a stays detached and shared() reports false.
    SharedBooks(const testsupport::TestServer& server, Book& a, Book& b) : a_(a), b_(b)
    {
        a.connection().detach();
        copy_.emplace(server, a.databaseParams().database);
        if (!copy_->copied())
            return;
        a.connection().attach(copy_->params());
        b.connection().detach();
        b.connection().attach(copy_->params());
    }
    // Both users end detached from the server copy, whatever happened in the test.
    ~SharedBooks()
    {
        a_.connection().detach();
        b_.connection().detach();
    }
    // copy_ is always emplaced by the constructor, so this dereference only depends on whether the
    // copy succeeded.
    bool shared() const { return copy_->copied(); }

private:
    Book& a_;
    Book& b_;
    // Optional, so the copy is made only after a has let go of its database.
    std::optional<testsupport::ServerDatabaseCopy> copy_;
};

// Runs the plain income query for a 1-based month of 2025 (the radio group index is month - 1). A
// refusal ends only this helper, and the fatal failure is recorded for the test.
void queryMonth(closingtest::ShellStatementsBook& user, int month)
{
    auto& query = user.statements().ERQuery();
    query.BWA = false;
    query.FormShow();
    query.cxRadioGroup1 = month - 1;
    query.Year.cbJahr = QStringLiteral("2025");
    query.cxButton1Click();
    ASSERT_FALSE(query.ExitDlg);
}

TEST(StatementsServerTest, TwoUsersQueryDifferentPeriodsAndEachPrintsTheirOwn)
{
    const auto server = testsupport::TestServer::find();
    ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
    closingtest::ShellStatementsBook a;
    closingtest::ShellStatementsBook b;   // the same books; it works on a's through the server
    const SharedBooks books(*server, a, b);
    ASSERT_TRUE(books.shared());

    // a queries February and b January on the same database. Each fill and print must use its own
    // period: a's Konto_Report sums to 100.00 and b's to 1000.00.
    queryMonth(a, 2);
    queryMonth(b, 1);
    a.statements().Reports().fillIncome(closing::StatementReports::IncomeFill::Statement);
    b.statements().Reports().fillIncome(closing::StatementReports::IncomeFill::Statement);
    a.session().Form1().ActivePage = app::TForm1::Page::Erfolgsrechnung;
    a.session().Form1().run(books::Command::PrintClick);
    b.session().Form1().ActivePage = app::TForm1::Page::Erfolgsrechnung;
    b.session().Form1().run(books::Command::PrintClick);
    EXPECT_EQ(a.reportSum("Saldo_Minus"), m("100.00"));
    EXPECT_EQ(b.reportSum("Saldo_Minus"), m("1000.00"));
    ASSERT_EQ(a.shown.size(), 1u);
    ASSERT_EQ(b.shown.size(), 1u);
    // Each user's preview recorded one report, titled with that user's own month.
    EXPECT_TRUE(closingtest::ShellStatementsBook::text(a.shown[0]).contains(QStringLiteral("Februar 2025")));
    EXPECT_TRUE(closingtest::ShellStatementsBook::text(b.shown[0]).contains(QStringLiteral("Januar 2025")));

    // A posting of one user beside the other's statement: the view reads the new balance.
    b.book(1000, 3200, "250.00", QDate(2025, 3, 3));
    a.views().sbGuVClick();
    EXPECT_TRUE(a.prompts().messages().isEmpty()) << a.prompts().messages().join(QLatin1Char('|')).toStdString();
    platform::Money result;
    for (const closing::FigureRow& row : a.views().pageRows(closing::StatementPage::Erfolgsrechnung))
        result += row.SaldoPM;
    EXPECT_EQ(result, m("1350.00"));
}

TEST(VatServerTest, TwoUsersComputeDifferentPeriodsAndEachPrintsTheirOwnReturn)
{
    const auto server = testsupport::TestServer::find();
    ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
    closingtest::ShellVatBook a;
    closingtest::ShellVatBook b;
    const SharedBooks books(*server, a, b);
    ASSERT_TRUE(books.shared());

    // Sets the VAT dialog's period choice and the year 2025. Index 0 is January and index 2 March,
    // as the report titles confirm.
    const auto month = [](closingtest::ShellVatBook& user, int index) {
        auto& dialog = user.statements().MwStEffektiv();
        dialog.FormShow();
        dialog.Period.cxComboBox2 = index;
        dialog.Period.Year.cbJahr = QStringLiteral("2025");
    };
    month(a, 0);
    // a computes its data with DatenAufbauen and prints it explicitly, while b's OK button
    // computes and shows its own report. Each result must stay with its own period.
    ASSERT_TRUE(a.statements().MwStEffektiv().DatenAufbauen());
    month(b, 2);
    b.statements().MwStEffektiv().cxButton1Click();
    a.statements().Reports().printVat(QStringLiteral("Januar 2025"), QStringLiteral("MwStEffektiv"),
                                      QStringLiteral("MwStEffektiv.fr3"));
    ASSERT_EQ(a.shown.size(), 1u);
    ASSERT_EQ(b.shown.size(), 1u);
    const QString aText = closingtest::ShellStatementsBook::text(a.shown[0]);
    const QString bText = closingtest::ShellStatementsBook::text(b.shown[0]);
    EXPECT_TRUE(aText.contains(QStringLiteral("Januar 2025")) && aText.contains(QStringLiteral("88.70"))) << aText.toStdString();
    EXPECT_TRUE(bText.contains(QStringLiteral("März 2025")) && bText.contains(QStringLiteral("30.30"))) << bText.toStdString();
    EXPECT_EQ(a.result(closing::VatMethod::Effektiv).at(500), m("88.70"));
    EXPECT_EQ(b.result(closing::VatMethod::Effektiv).at(510), m("30.30"));
}

}  // namespace
