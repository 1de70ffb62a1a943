// A second database user on the test server (testsupport::TestServer) with exactly the rights that
// scripts/grant-user.sh gives works in a bookkeeping as the administrator does: opens it, posts an
// invoice, pays it in the debtor window and files the VAT return of its month. Granted on an older
// bookkeeping before the administrator's first opening upgrades it, the user works on after it.

#include "support/Amount.h"
#include "support/BookInvariants.h"
#include "support/BookkeepingFile.h"
#include "support/PostingBookkeeping.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include "app/Session.h"
#include "closing/MwStAbrechnung.h"
#include "closing/Statements.h"
#include "partners/OpenItemWindow.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"
#include "posting/Poster.h"

#include <gtest/gtest.h>

namespace {

using testsupport::m;

class ServerSecondUserTest : public testsupport::InSession<testsupport::PostingBookkeeping>, public testing::Test {
protected:
    ServerSecondUserTest() = default;
    explicit ServerSecondUserTest(const books::BuchhaltungRow& row)
        : InSession(row)
    {
    }

    // What the file is made into before it goes to the server.
    virtual void beforeCopy() {}

    void SetUp() override
    {
        server = testsupport::TestServer::find();
        ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
        // The bank the debtor pays to, and the VAT figures of the revenue and its tax.
        execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
        execute(QStringLiteral("update Konto set Kennzahl = '302' where Konto_Nr = 3200"));
        execute(QStringLiteral("update Konto set Kennzahl = '3025' where Konto_Nr = 2200"));
        beforeCopy();
        connection().detach();
        copy = std::make_unique<testsupport::ServerDatabaseCopy>(*server, databaseParams().database);
        ASSERT_TRUE(copy->copied());
        administrator.attach(copy->params());
        user = std::make_unique<testsupport::ServerUser>(administrator, QStringLiteral("Zweiter-2026"));
    }

    void TearDown() override
    {
        clerk.session->UniDBConnection1().detach();
        user.reset();
        administrator.detach();
    }

    std::int64_t clerkScalar(const QString& sql) { return testsupport::scalar(clerk.session->UniDBConnection1(), sql); }

    bool openAs(testsupport::TestSession& session, const QString& name, const QString& password)
    {
        session.form().FormCreate();
        session.form().ActUserName = name;
        session.form().ActPassword = password;
        return session.form().Lifecycle().openDatabase(copy->params().database);
    }

    std::optional<testsupport::TestServer> server;
    std::unique_ptr<testsupport::ServerDatabaseCopy> copy;
    platform::db::Connection administrator;
    std::unique_ptr<testsupport::ServerUser> user;
    testsupport::TestSession clerk;
};

TEST_F(ServerSecondUserTest, WithTheGrantedRightsASecondUserPostsPaysAndFilesTheVatReturn)
{
    app::TForm1& form = clerk.form();
    form.FormCreate();
    form.ActUserName = user->name();
    form.ActPassword = user->password();
    EXPECT_FALSE(form.Lifecycle().openDatabase(copy->params().database)) << "no rights before the script";

    // Typed in small letters: the script takes the name in capitals.
    const QString refusal = testsupport::grantUserRights(*server, user->name().toLower(), copy->params().database);
    ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    clerk.prompts.clearMessages();
    ASSERT_TRUE(form.Lifecycle().openDatabase(copy->params().database)) << clerk.prompts.messages().join('\n').toStdString();
    testsupport::BookInvariants books(clerk.session->UniDBConnection1());

    // An invoice of 1,077.00 with 7.7 % VAT: 1,000.00 revenue, 77.00 tax.
    posting::Poster poster(*clerk.session);
    const posting::PostingOutcome invoiced = poster.post(invoiceRequest(100001, QStringLiteral("R-1"), m("1077.00"), QStringLiteral("V77")));
    ASSERT_EQ(invoiced.result, posting::PostingResult::Posted) << invoiced.message.toStdString();
    const int item = static_cast<int>(clerkScalar(QStringLiteral("select OP_Nr from Debitoren_OP where Beleg = 'R-1'")));

    // Paid in full to 1020 Bank in the debtor window: merged, then posted.
    partners::TDebitorenOP& window = clerk.session->Partners().DebitorenOP();
    window.sbDebitorenClick();
    window.selectionChanged(100001, {item}, item);
    for (std::size_t i = 0; i < window.cbBank.size(); ++i)
        if (window.cbBank[i].Konto_Nr == 1020)
            window.cbBankIndex = static_cast<int>(i);
    ASSERT_TRUE(window.bZahlenClick()) << clerk.prompts.messages().join('\n').toStdString();
    window.selectionChanged(100001, {item}, item);
    window.cxDateEdit1 = QDate(2025, 3, 20);
    window.eBeleg_Nr = QStringLiteral("Z-1");
    ASSERT_TRUE(window.bBuchenClick()) << clerk.prompts.messages().join('\n').toStdString();
    EXPECT_EQ(clerkScalar(QStringLiteral("select count(*) from Debitoren_OP")), 0);
    EXPECT_EQ(clerkScalar(QStringLiteral("select cast(Saldo * 100 as bigint) from Konto where Konto_Nr = 1020")), 107700);

    // The VAT return of March 2025.
    closing::TMwStEffektiv& vat = clerk.session->Statements().MwStEffektiv();
    vat.FormShow();
    vat.Period.cxComboBox2 = 2;
    vat.Period.Year.cbJahr = QStringLiteral("2025");
    ASSERT_TRUE(vat.DatenAufbauen()) << clerk.prompts.messages().join('\n').toStdString();
    platform::db::Statement figures(clerk.session->UniDBConnection1(),
                                    QStringLiteral("select Ziffer200, Ziffer399, Ziffer500 from Kennziffern_Wert"));
    figures.execute();
    ASSERT_TRUE(figures.next());
    EXPECT_EQ(figures.getMoney(0), m("1000.00"));
    EXPECT_EQ(figures.getMoney(1), m("77.00"));
    EXPECT_EQ(figures.getMoney(2), m("77.00"));
    figures.close();

    EXPECT_TRUE(clerk.prompts.messages().isEmpty()) << clerk.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(clerk.prompts.unexpected().isEmpty()) << clerk.prompts.unexpected().join('\n').toStdString();
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join('\n').toStdString();
}

// The same bookkeeping under the cash basis, as a program version before the items kept their parked
// amounts made it: without the columns and tables added since.
class ServerOlderBookkeepingTest : public ServerSecondUserTest {
protected:
    ServerOlderBookkeepingTest()
        : ServerSecondUserTest(cashBasisSettings())
    {
    }

    void beforeCopy() override { testsupport::dropAddedSchema(connection()); }
};

// Granted before the administrator's first opening, the user is sent to the administrator once; after
// the upgrade, which gives the added table the user's rights, the user's cash-basis invoice parks
// its VAT and revenue for its item.
TEST_F(ServerOlderBookkeepingTest, AUserGrantedBeforeTheUpgradeWorksOnAfterIt)
{
    const QString refusal = testsupport::grantUserRights(*server, user->name(), copy->params().database);
    ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_FALSE(openAs(clerk, user->name(), user->password()));
    // A rule of rights, told as what to do, not as a fault of the database.
    EXPECT_EQ(clerk.prompts.messages(),
              QStringList{QStringLiteral(
                  "Diese Buchhaltung stammt von einer älteren Programmversion und muss beim ersten Öffnen ergänzt "
                  "werden. Das darf nur der Administrator (SYSDBA) oder der Besitzer der Datenbank: Öffnen Sie sie "
                  "einmal so, danach auch mit Ihrem Benutzer.")});
    EXPECT_FALSE(clerk.state().BH_Opened);

    {
        testsupport::TestSession administratorSession;
        ASSERT_TRUE(openAs(administratorSession, QStringLiteral("SYSDBA"), server->password))
            << administratorSession.prompts.messages().join('\n').toStdString();
        EXPECT_TRUE(administratorSession.form().Lifecycle().sbCloseClick());
    }

    clerk.prompts.clearMessages();
    ASSERT_TRUE(openAs(clerk, user->name(), user->password())) << clerk.prompts.messages().join('\n').toStdString();
    testsupport::BookInvariants books(clerk.session->UniDBConnection1());
    // An invoice of 1,077.00 with 7.7 % VAT: 1,000.00 revenue and 77.00 tax wait on 3290 and 2201.
    posting::Poster poster(*clerk.session);
    const posting::PostingOutcome invoiced =
        poster.post(invoiceRequest(100001, QStringLiteral("R-1"), m("1077.00"), QStringLiteral("V77")));
    ASSERT_EQ(invoiced.result, posting::PostingResult::Posted) << invoiced.message.toStdString();
    EXPECT_EQ(clerkScalar(QStringLiteral("select cast(sum(BasisBetrag) * 100 as bigint) from DOP_IstV p "
                                         "join Debitoren_OP o on o.OP_Nr = p.OP_Nr where o.Beleg = 'R-1'")),
              107700);
    EXPECT_TRUE(clerk.prompts.messages().isEmpty()) << clerk.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join('\n').toStdString();
}

}  // namespace
