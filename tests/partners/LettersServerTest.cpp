// Two users printing collective invoices at once through the Firebird server on 127.0.0.1:3050:
// each fills and sees only its own letters, and each records its own items.

#include "LettersFixture.h"

#include "support/SettingsRow.h"
#include "support/TestServer.h"
#include "support/TestSession.h"

#include "books/SettingsRowReader.h"
#include "platform/ui/ModalDialogs.h"

#include <barrier>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Combines the letters fixture with gtest. The fixture's own session only prepares the items and
// the server copy; each user thread builds a session of its own.
class LettersServerTest : public partnertests::LettersBookkeeping, public testing::Test {};

TEST_F(LettersServerTest, TwoUsersPrintingAtOnceEachGetTheirOwnLetters)
{
    // The test fails rather than skips when no server is reachable, and the failure message says
    // how to start one.
    const auto found = testsupport::TestServer::find();
    ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
    invoice(100001, QStringLiteral("R-1"), "100.00");
    invoice(100002, QStringLiteral("E-1"), "200.00");
    // The fixture's connection is detached while its database is copied to the server. At the end
    // it is attached to the copy to read the results, then back to its own database.
    connection().detach();
    testsupport::ServerDatabaseCopy copy(*found, databaseParams().database);
    ASSERT_TRUE(copy.copied());

    const int debtors[2] = {100001, 100002};
    // Each preview waits here until the other thread has reached its preview too. That way both
    // work tables are filled before either user exports, and a shared or cleared table would show
    // up as the wrong debtor.
    std::barrier bothShowing(2);
    QStringList shown[2];
    QStringList messages[2];
    partners::Letters::Outcome outcomes[2] = {};
    QTemporaryDir folder;
    std::vector<std::thread> users;
    for (int user = 0; user < 2; ++user) {
        // Shared arrays are captured by reference, but each thread writes only its own `user`
        // slot, so no lock is needed.
        users.emplace_back([&, user] {
            testsupport::TestSession test;
            app::Session& session = *test.session;
            session.UniDBConnection1().attach(copy.params());
            books::readSettingsRow(testsupport::SettingsRow(), session.State());
            partners::Letters& letters = session.Partners().Letters();
            session.dialogs().bind(letters.RMStdInd(), [](partners::TRMStdInd& dialog) { dialog.bOKClick(); });
            session.dialogs().bind(letters.Preview(), [&, user](partners::LetterPreview& preview) {
                // Both have filled their work tables before either prints.
                bothShowing.arrive_and_wait();
                shown[user] = preview.Preview.Report.texts();
                // A separate file per user keeps the two exports from writing to the same path.
                test.prompts.expectSaveFile(QDir(folder.path()).filePath(QStringLiteral("user%1.pdf").arg(user)));
                preview.PdfExportClick();
            });
            outcomes[user] = letters.bRechnungClick({debtors[user]}, {});
            messages[user] = test.prompts.messages();
            session.UniDBConnection1().detach();
        });
    }
    for (std::thread& user : users)
        user.join();

    for (int user = 0; user < 2; ++user) {
        SCOPED_TRACE(user);
        EXPECT_EQ(outcomes[user], partners::Letters::Outcome::Printed) << messages[user].join(QLatin1Char('\n')).toStdString();
        const QString text = shown[user].join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("Kunden-Nr. %1").arg(debtors[user]))) << text.toStdString();
        // Each user's pages must name its own debtor and never the other's.
        EXPECT_FALSE(text.contains(QStringLiteral("Kunden-Nr. %1").arg(debtors[1 - user]))) << text.toStdString();
    }
    connection().attach(copy.params());
    // Each user recorded its own item as F, in the copy both sessions wrote to.
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, Beleg, Status_Sign from Debitoren_OP order by Debitor_Nr")),
              (QStringList{QStringLiteral("100001|R-1|F"), QStringLiteral("100002|E-1|F")}));
    connection().detach();
    connection().attach(database().params());
}

}  // namespace
