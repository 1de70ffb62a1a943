// Two users saving the same partner number at once through the Firebird server on 127.0.0.1:3050.

#include "PartnersFixture.h"
#include "support/TestSession.h"

#include "app/Session.h"

#include "support/TestServer.h"

#include "books/SettingsRowReader.h"

#include <barrier>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Runs two sessions on separate threads against a copy of the test database on a running Firebird
// server, both saving debtor 15000 at the same moment. Each thread attaches its own connection,
// reads the settings row and fills the debtor dialog. It then waits at a barrier before Speichern,
// so the two saves overlap. Afterwards the main thread attaches to the copy and checks that one
// save succeeded, one debtor row and one account exist, and the partner invariant holds.
class PartnerServerTest : public partnertests::PartnersBookkeeping, public testing::Test {};

TEST_F(PartnerServerTest, TwoUsersSavingOneNumberLeaveOnePartnerAndTellTheOther)
{
    const auto found = testsupport::TestServer::find();
    ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
    // Detached first; it is attached to the copy for the checks and finally back to the fixture's
    // own database.
    connection().detach();
    testsupport::ServerDatabaseCopy copy(*found, database().params().database);
    ASSERT_TRUE(copy.copied());

    constexpr int users = 2;
    std::barrier start(users);
    // Each thread writes only its own index, and the main thread reads them only after join.
    QStringList messages[users];
    bool saved[users] = {};
    std::vector<std::thread> threads;
    for (int user = 0; user < users; ++user) {
        threads.emplace_back([&, user] {
            testsupport::TestSession test;
            app::Session& session = *test.session;
            session.UniDBConnection1().attach(copy.params());
            books::readSettingsRow(testsupport::SettingsRow(), session.State());
            session.State().BH_Opened = true;
            partners::PartnerEntry& entry = session.Partners().DebiErfassung();
            fill(entry, 15000, QStringLiteral("Gleichzeitig %1").arg(user));
            // The barrier releases both threads together, so both Speichern calls compete for
            // 15000.
            start.arrive_and_wait();
            saved[user] = entry.Speichern();
            messages[user] = test.prompts.messages();
            session.UniDBConnection1().detach();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_NE(saved[0], saved[1]);
    const int loser = saved[0] ? 1 : 0;
    // The loser either met the winner's row while saving, or, when it started after the winner's
    // commit, found the number taken by the new personal account before writing anything.
    EXPECT_THAT(messages[loser], testing::AnyOf(testing::ElementsAre(partners::debtorSide().duplicateText),
                                                testing::ElementsAre(partners::kKontoVergebenText)));
    connection().attach(copy.params());
    EXPECT_EQ(rows("Debitoren"), 1);
    EXPECT_EQ(text(QStringLiteral("select count(*) from Konto where Konto_Nr = :Nr"), 15000), QStringLiteral("1"));
    EXPECT_EQ(partnerViolations(), QStringList());
    connection().detach();
    // Back to the fixture's own database for the rest of the run.
    connection().attach(database().params());
}

}  // namespace
