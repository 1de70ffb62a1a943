// Against the Firebird server on 127.0.0.1:3050: a closing in multi-user mode waits for the other
// users to leave the bookkeeping, and is left to those who can see them.

#include "support/ServerAttachment.h"
#include "support/TestServer.h"
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "app/TDBLogin.h"
#include "closing/PeriodClosing.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

namespace {

using closing::PeriodClosing;
using testsupport::YearBookkeeping;

TEST(YearEndClosingServer, AnotherUserOnTheServerRefusesTheClosingBeforeAnyInput)
{
    YearBookkeeping year;
    testsupport::ServerAttachment onServer(year.connection(), year.databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    year.session().DBLogin().MultiUser = true;
    platform::db::Connection other;
    other.attach(onServer.params());

    EXPECT_EQ(year.close(), PeriodClosing::Outcome::Refused);
    EXPECT_EQ(year.prompts().lastMessage(), PeriodClosing::OtherUsersMessage);
    EXPECT_TRUE(year.filesInFolder().isEmpty());
    EXPECT_EQ(testsupport::moneyOf(year.connection(), QStringLiteral("select count(*) from Buchhaltung where Status = 'Current'")),
              platform::Money::fromCents(100));
    other.detach();
}

// A second database user with the rights scripts/grant-user.sh gives sees only his own connection:
// he cannot tell whether others still work, so the closing is not his.
TEST(YearEndClosingServer, AUserWhoCannotSeeTheOtherConnectionsIsRefusedBeforeAnythingIsWritten)
{
    YearBookkeeping year;
    testsupport::ServerAttachment onServer(year.connection(), year.databaseParams());
    ASSERT_TRUE(onServer.attached()) << testsupport::TestServer::notRunningMessage();
    year.session().DBLogin().MultiUser = true;
    platform::db::Connection administrator;
    administrator.attach(onServer.params());
    const testsupport::ServerUser clerk(administrator, QStringLiteral("Abschluss-2026"));
    const QString granted =
        testsupport::grantUserRights(*testsupport::TestServer::find(), clerk.name(), onServer.params().database);
    ASSERT_TRUE(granted.isEmpty()) << granted.toStdString();
    // What a closing writes into the old file first: the signed balances, the marks, the status.
    const auto written = [&administrator] {
        platform::db::Statement query(administrator, QStringLiteral(
            "select (select sum(SaldoPM) from Konto), (select sum(LastSaldo) from Konto), "
            "(select count(*) from Konto where FinalContoChanged = 1), Status, DiffBetrag from Buchhaltung"));
        query.execute();
        const platform::db::ClosingRows closing(query);
        QStringList row;
        if (query.next())
            for (int column = 0; column < query.columnCount(); ++column)
                row << query.getString(column);
        return row;
    };
    const QStringList before = written();

    year.connection().detach();
    platform::db::ConnectionParams asClerk = onServer.params();
    asClerk.user = clerk.name();
    asClerk.password = clerk.password();
    year.connection().attach(asClerk);
    // The administrator's connection is hidden from the clerk.
    ASSERT_EQ(testsupport::scalar(year.connection(), QStringLiteral(
                  "select count(*) from mon$attachments where mon$attachment_id <> current_connection and mon$system_flag = 0")),
              0);

    EXPECT_EQ(year.close(), PeriodClosing::Outcome::Refused);
    EXPECT_EQ(year.prompts().messages(), QStringList{PeriodClosing::OtherUsersUnseenMessage});
    EXPECT_TRUE(year.filesInFolder().isEmpty());
    EXPECT_EQ(written(), before);
}

}  // namespace
