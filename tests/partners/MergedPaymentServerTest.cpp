// Two users at one merged payment through the Firebird server on 127.0.0.1:3050.

#include "MergedPaymentFixture.h"

#include "support/TestServer.h"

#include "app/Session.h"
#include "books/SettingsRowReader.h"
#include "partners/Partners.h"

#include <barrier>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Uses the merged-payment fixture with no members of its own, so the test starts from the seeded
// book.
class MergedPaymentServerTest : public partnertests::MergedPaymentBook, public testing::Test {};

TEST_F(MergedPaymentServerTest, APaymentIsSettledOnceWhateverTheOtherUserDoes)
{
    // With no test server found, the test fails with the server's not-running message.
    const auto found = testsupport::TestServer::find();
    ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();

    using Click = std::function<bool(partners::TDebitorenOP&)>;
    // The posting click sets date and voucher Z-1 before pressing Buchen, as the fixture's buchen
    // does.
    const Click buchen = [](partners::TDebitorenOP& window) {
        window.cxDateEdit1 = QDate(2025, 3, 20);
        window.eBeleg_Nr = QStringLiteral("Z-1");
        return window.bBuchenClick();
    };
    const Click undo = [](partners::TDebitorenOP& window) { return window.bUndoClick(); };
    struct Case {
        const char* name;
        Click second;   // the first user always posts
        bool secondPosts;
    };
    // User 0 always posts; secondPosts tells whether user 1's click would also settle the item if
    // it won.
    const Case cases[] = {{"both post", buchen, true}, {"one posts, the other undoes", undo, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case merges a new invoice, R-1 then R-2, through bank 1020 locally. The database is
        // then detached and copied to the server so both users start from the same merged state.
        const int lead = invoice(100001, QStringLiteral("R-%1").arg(++n), "1000.00", QString());
        merge(100001, lead, 1020);
        connection().detach();
        testsupport::ServerDatabaseCopy copy(*found, database().params().database);
        ASSERT_TRUE(copy.copied());

        // The barrier holds both threads until each has its window open and the lead selected, so
        // the two clicks race.
        std::barrier start(2);
        // Each thread writes only its own slot, and join makes the results visible to the main
        // thread.
        bool done[2] = {};
        QStringList messages[2];
        const Click* clicks[2] = {&buchen, &c.second};
        std::vector<std::thread> users;
        for (int user = 0; user < 2; ++user) {
            users.emplace_back([&, user] {
                // Each user gets its own session and its own connection to the copy, read with the
                // same settings as the fixture.
                testsupport::TestSession test;
                app::Session& session = *test.session;
                session.UniDBConnection1().attach(copy.params());
                books::readSettingsRow(withAutoBelegNr(PostingBookkeeping::settings()), session.State());
                session.State().BH_Opened = true;
                partners::TDebitorenOP& window = session.Partners().DebitorenOP();
                window.sbDebitorenClick();
                window.selectionChanged(100001, {lead}, lead);
                start.arrive_and_wait();
                done[user] = (*clicks[user])(window);
                messages[user] = test.prompts.messages();
                session.UniDBConnection1().detach();
            });
        }
        for (std::thread& user : users)
            user.join();

        // Exactly one click must succeed, and the loser must have seen only the kGeaendertText
        // message.
        EXPECT_EQ(static_cast<int>(done[0]) + static_cast<int>(done[1]), 1);
        for (int user = 0; user < 2; ++user) {
            if (!done[user]) {
                EXPECT_EQ(messages[user], QStringList{partners::kGeaendertText});
            }
        }
        // Either user may win the race.
        const bool posted = done[0] || (c.secondPosts && done[1]);
        // Checks the copy: two Z-1 rows when posted, no item left in status B, no positions left,
        // and the lead gone only when posted.
        connection().attach(copy.params());
        // Posted once, or given back whole.
        EXPECT_EQ(journal().size(), posted ? 2 : 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Status_Sign = 'B'")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_Positionen")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where OP_Nr = %1").arg(lead)), posted ? 0 : 1);
        connection().detach();
        // Returns to the local database and empties both tables so the next case starts without
        // the previous invoice.
        connection().attach(database().params());
        execute(QStringLiteral("delete from Debitoren_OP"));
        execute(QStringLiteral("delete from DOP_Positionen"));
    }
}

}  // namespace
