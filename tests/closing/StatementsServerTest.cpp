// Two users with statements of different periods on one bookkeeping, through the Firebird server
// that scripts/firebird-server.sh runs on 127.0.0.1:3050.

#include "StatementsFixture.h"

#include "platform/db/Connection.h"
#include "support/Amount.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using testsupport::m;

namespace {

void queryMonth(closingtest::StatementsBook& user, int month)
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
    closingtest::StatementsBook a;
    closingtest::StatementsBook b;   // the same books; it works on a's through the server
    a.connection().detach();
    testsupport::ServerDatabaseCopy copy(*server, a.databaseParams().database);
    ASSERT_TRUE(copy.copied());
    a.connection().attach(copy.params());
    b.connection().detach();
    b.connection().attach(copy.params());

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
    EXPECT_TRUE(closingtest::StatementsBook::text(a.shown[0]).contains(QStringLiteral("Februar 2025")));
    EXPECT_TRUE(closingtest::StatementsBook::text(b.shown[0]).contains(QStringLiteral("Januar 2025")));

    // A posting of one user beside the other's statement: the view reads the new balance.
    b.book(1000, 3200, "250.00", QDate(2025, 3, 3));
    a.views().sbGuVClick();
    EXPECT_TRUE(a.prompts().messages().isEmpty()) << a.prompts().messages().join(QLatin1Char('|')).toStdString();
    platform::Money result;
    for (const closing::FigureRow& row : a.views().pageRows(closing::StatementPage::Erfolgsrechnung))
        result += row.SaldoPM;
    EXPECT_EQ(result, m("1350.00"));

    a.connection().detach();
    b.connection().detach();
}

}  // namespace
