// A bookkeeping the program did not close the last time: the next opening checks the books, and
// where they no longer hold together it says so, names what and where, offers the last backup and
// does not open the bookkeeping. One closed normally opens without the check.

#include "support/KilledChild.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "app/bookkeeping/DamagedBooks.h"
#include "exchange/DataExchange.h"
#include "exchange/TRestore.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::scalar;

// A bookkeeping of two bookings (a sale of 107.70 with VAT, 250.00 from the bank into the cash) in
// a folder of its own.
class UncleanClose : public ::testing::Test {
protected:
    UncleanClose()
    {
        testsupport::PostingBookkeeping book;
        for (posting::Booking booking : {book.request(1020, 3200, "107.70", QStringLiteral("V77")), book.request(1000, 1020, "250.00")})
            EXPECT_TRUE(book.post(booking).committed()) << book.prompts().lastMessage().toStdString();
        book.connection().detach();
        EXPECT_TRUE(QFile::copy(book.databaseParams().database, path));
    }

    // The program opens the bookkeeping and is killed while it has it open.
    void killWhileOpen()
    {
        QProcess child;
        ASSERT_TRUE(testsupport::killWhenSaid(child, QStringLiteral(OPEN_KILL_CHILD), {path}, "STOPPED"));
    }

    // Changes one ledger row of the sale: its debit no longer equals its credit.
    void breakALedgerRow()
    {
        platform::db::Connection connection;
        connection.attach(testsupport::embeddedParams(path));
        sale = scalar(connection, QStringLiteral("select min(Buchung_Nr) from Buchung"));
        platform::db::Statement(connection, QStringLiteral(
            "update KontoPosition set SollBasis = SollBasis + 1, SHBasis = SHBasis + 1 "
            "where Buchung_Nr = %1 and Konto_Nr = 1020").arg(sale)).execute();
        connection.detach();
    }

    std::int64_t sessionsListed()
    {
        platform::db::Connection connection;
        connection.attach(testsupport::embeddedParams(path));
        const std::int64_t listed = scalar(connection, QStringLiteral("select count(*) from Geoeffnet"));
        connection.detach();
        return listed;
    }

    bool open(testsupport::TestSession& test) { return test.form().Lifecycle().openDatabase(path); }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Muster AG.fdb"));
    std::int64_t sale = 0;
};

TEST_F(UncleanClose, ABookkeepingClosedNormallyListsNoSessionAndOpensWithoutTheCheck)
{
    {
        testsupport::TestSession test;
        ASSERT_TRUE(open(test));
        EXPECT_EQ(scalar(test.session->UniDBConnection1(), QStringLiteral("select count(*) from Geoeffnet")), 1);
        ASSERT_TRUE(test.form().Lifecycle().sbCloseClick());
    }
    EXPECT_EQ(sessionsListed(), 0);
    // Not checked: a fault the books carry shows only after a close that did not happen.
    breakALedgerRow();
    testsupport::TestSession test;
    EXPECT_TRUE(open(test)) << test.prompts.messages().join(u'|').toStdString();
}

TEST_F(UncleanClose, AfterAKillSoundBooksOpenAndTheGoneSessionIsForgotten)
{
    killWhileOpen();
    ASSERT_EQ(sessionsListed(), 1);
    testsupport::TestSession test;
    ASSERT_TRUE(open(test)) << test.prompts.messages().join(u'|').toStdString();
    EXPECT_TRUE(test.prompts.messages().isEmpty());
    EXPECT_EQ(scalar(test.session->UniDBConnection1(),
                     QStringLiteral("select count(*) from Geoeffnet where Attachment_ID <> current_connection")),
              0);
}

TEST_F(UncleanClose, AfterAKillABrokenLedgerRowIsNamedTheLastBackupOfferedAndNothingOpened)
{
    killWhileOpen();
    breakALedgerRow();
    // A backup profile of the bookkeeping's folder, whose archive lies in another folder.
    QTemporaryDir backups;
    const QString archive = QDir(backups.path()).filePath(QStringLiteral("Täglich.fxc"));
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        platform::db::Connection connection;
        connection.attach(testsupport::embeddedParams(path));
        platform::db::Statement insert(connection, QStringLiteral(
            "insert into Backup (Bezeichnung, Source, Destination) values ('Täglich', :S, :D)"));
        insert.setString(QStringLiteral("S"), folder.path()).setString(QStringLiteral("D"), backups.path()).execute();
        connection.detach();
    }

    testsupport::TestSession test;
    test.prompts.expectQuestion(false);
    EXPECT_FALSE(open(test));
    EXPECT_FALSE(test.state().BH_Opened);
    EXPECT_TRUE(test.prompts.messages().isEmpty()) << test.prompts.messages().join(u'|').toStdString();
    ASSERT_EQ(test.prompts.questionsAsked().size(), 1);
    const QString told = test.prompts.questionsAsked().front();
    EXPECT_TRUE(told.startsWith(app::DamagedBooks::Message.arg(path, QStringLiteral("Buchung %1: Soll 108.70, Haben 107.70").arg(sale))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(archive)) << told.toStdString();
    // The session stays listed: the next opening checks again; told yes, it offers the archive to restore.
    EXPECT_EQ(sessionsListed(), 1);
    QString offered;
    test.session->dialogs().bind(test.session->Exchange().Restore(), [&](exchange::TRestore& dialog) {
        offered = dialog.tvSource + QStringLiteral(" -> ") + dialog.tvDestination;
    });
    test.prompts.clearMessages();
    test.prompts.expectQuestion(true);
    EXPECT_FALSE(open(test));
    EXPECT_EQ(offered, archive + QStringLiteral(" -> ") + folder.path());
    EXPECT_FALSE(test.state().BH_Opened);
}

// Another user with the bookkeeping open is at work, not gone: no check while he is attached.
TEST_F(UncleanClose, ASessionStillAttachedIsNoUncleanClose)
{
    breakALedgerRow();
    testsupport::TestSession first;
    ASSERT_TRUE(open(first));
    testsupport::TestSession second;
    EXPECT_TRUE(open(second)) << second.prompts.messages().join(u'|').toStdString();
    ASSERT_TRUE(second.form().Lifecycle().sbCloseClick());
    // The first program ends without closing: its session stays, its attachment is gone.
    first.session->UniDBConnection1().detach();
    testsupport::TestSession third;
    EXPECT_FALSE(open(third));
    ASSERT_EQ(third.prompts.messages().size(), 1);
    EXPECT_TRUE(third.prompts.messages().front().endsWith(app::DamagedBooks::NoBackup));
}

}  // namespace
