// Two users book the depreciation of one year at the same moment through the Firebird server
// that scripts/firebird-server.sh runs on 127.0.0.1:3050: every schedule row is booked once.

#include "AssetBook.h"

#include "accounts/assets/FixedAssets.h"
#include "app/Session.h"
#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include <atomic>
#include <thread>

namespace assetstest {
namespace {

// Each test first saves thirty linear assets into the local book. It then moves the fixture's
// connection onto a copy of that database on the test server, so that the two user threads and the
// fixture's own counts all work on one server database.
class AssetServerTest : public AssetBook {
protected:
    void SetUp() override
    {
        const auto found = testsupport::TestServer::find();
        // Without a running server, SetUp stops here and prints the server's start hint. No assets
        // are written.
        ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
        // For asset i, i % 12 spreads the purchase months over January to December 2024, and i % 2
        // alternates the account (even i gets 1510, odd i gets 1500). All assets have a three-year
        // term.
        for (int i = 0; i < 30; ++i)
            saveLinear({QStringLiteral("Anlage %1").arg(i), QString::number(i), "1200", QDate(2024, 1 + i % 12, 1), 3,
                        i % 2 ? 1500 : 1510});
        // The fixture's connection is detached before the copy is made, and attached only once the
        // copy is confirmed.
        connection().detach();
        copy = std::make_unique<testsupport::ServerDatabaseCopy>(*found, databaseParams().database);
        ASSERT_TRUE(copy->copied());
        connection().attach(copy->params());
    }
    // Undoes SetUp in reverse order: detach from the copy, drop the copy, then re-attach to the
    // local database. The copy is never dropped while still attached.
    void TearDown() override
    {
        connection().detach();
        copy.reset();
        connection().attach(databaseParams());
    }

    std::unique_ptr<testsupport::ServerDatabaseCopy> copy;
};

TEST_F(AssetServerTest, TwoUsersBookingOneYearAtOnceBookEachRowOnce)
{
    const int toBook = count(QStringLiteral("select count(*) from Abschreibungen where Jahr = 2025"));
    // Serves as a two-party start gate. Each thread decrements it when ready and spins until it
    // reaches zero, so both clicks start as close together as possible.
    std::atomic<int> waiting{2};
    std::atomic<int> failedToStart{0};
    std::vector<QStringList> messages(2);
    std::vector<std::thread> users;
    for (int u = 0; u < 2; ++u) {
        users.emplace_back([&, u] {
            testsupport::TestSession user;
            app::Session& session = *user.session;
            session.UniDBConnection1().attach(copy->params());
            books::readSettingsRow(PostingBookkeeping::settings(), session.State());
            session.State().BH_Opened = true;
            // A failed load is only counted here and checked after both threads have joined.
            if (!session.ContoLoader().LoadInCS())
                ++failedToStart;
            accounts::TAfAData& afaData = session.Assets().AfAData();
            afaData.dBelegDatumVerkauf = QDate(2025, 12, 31);
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            afaData.cxButton1Click();
            // Each thread writes only its own slot u. The vector is sized before the threads
            // start, so it never reallocates under them.
            messages[static_cast<std::size_t>(u)] = user.prompts.messages();
            session.UniDBConnection1().detach();
        });
    }
    for (std::thread& user : users)
        user.join();
    ASSERT_EQ(failedToStart, 0);

    // Exactly one Buchung row per 2025 schedule row, with none left unbooked. Both users booking
    // the same row, or a row being skipped, would break one of these two counts.
    EXPECT_EQ(rows("Buchung"), toBook);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Abschreibungen where Jahr = 2025 and Gebucht = 0")), 0);
    for (const QStringList& said : messages)
        EXPECT_TRUE(said.filter(QStringLiteral("Fehler")).isEmpty()) << said.join('\n').toStdString();
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

}  // namespace
}  // namespace assetstest
