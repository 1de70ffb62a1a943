// Against the Firebird server on 127.0.0.1:3050: a closing in multi-user mode waits for the other
// users to leave the bookkeeping.

#include "support/ServerAttachment.h"
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "app/TDBLogin.h"
#include "closing/PeriodClosing.h"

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

}  // namespace
