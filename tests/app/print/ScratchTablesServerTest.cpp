// The report scratch tables filled by two users at once through the Firebird server that
// scripts/firebird-server.sh runs on 127.0.0.1:3050.

#include "books/datamodule/ReportTables.h"
#include "platform/db/Connection.h"
#include "support/TempDatabase.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <QDate>

#include <atomic>
#include <thread>

namespace {

// Journal rows 1 to 40, one per day from 1 January.
void addJournal(platform::db::Connection& connection)
{
    // One prepared insert is reused, with both parameters bound again for each row.
    platform::db::Statement insert(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag) "
        "values (:Nr, :Datum, 'Journal', 1000, 3200, 10)"));
    // Row nr is dated nr - 1 days after 1 January, so row 1 is 1 January and row 40 is 9 February.
    for (int nr = 1; nr <= 40; ++nr)
        insert.setInt(QStringLiteral("Nr"), nr).setDate(QStringLiteral("Datum"), QDate(2026, 1, 1).addDays(nr - 1)).execute();
}

}  // namespace

TEST(ScratchTablesServerTest, EachConnectionKeepsItsOwnJournalRowsWhileTheOtherFillsItsOwn)
{
    // The test fails with a message when no server answers, rather than passing without running.
    const auto server = testsupport::TestServer::find();
    ASSERT_TRUE(server) << testsupport::TestServer::notRunningMessage();
    testsupport::TemplateCopy database;
    addJournal(database.connection());
    // The local connection is detached before the database file is copied to the server.
    database.connection().detach();
    testsupport::ServerDatabaseCopy copy(*server, database.path());
    ASSERT_TRUE(copy.copied());

    // User A prints the first ten days again and again, user B the last twenty.
    struct User {
        QDate von, bis;
        std::int64_t expected;
    };
    // 1 to 10 January holds rows 1 to 10, ten rows; 21 January to 9 February holds rows 21 to 40,
    // twenty rows.
    const User users[] = {{QDate(2026, 1, 1), QDate(2026, 1, 10), 10}, {QDate(2026, 1, 21), QDate(2026, 2, 9), 20}};
    std::atomic<int> wrongReads = 0;
    std::vector<std::thread> threads;
    for (const User& user : users)
        threads.emplace_back([&, user] {
            platform::db::Connection connection;
            connection.attach(copy.params());
            books::ReportTables tables(connection);
            platform::db::Statement read(connection, QStringLiteral(
                "select count(*), coalesce(min(BelegDatum), current_date), coalesce(max(BelegDatum), current_date) from Buchungs_Report"));
            for (int round = 0; round < 25; ++round) {
                EXPECT_EQ(tables.FillBuchungsReport(user.von, user.bis), user.expected);
                read.execute();
                read.next();
                // A read counts as wrong when the count differs or a date lies outside the
                // thread's own range, as it would if the other connection's rows were visible.
                if (read.getInt(0) != user.expected || read.getDate(1) < user.von || read.getDate(2) > user.bis)
                    ++wrongReads;
                read.close();
            }
            connection.detach();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrongReads, 0);
}

TEST(ScratchTablesServerTest, TheScratchTablesArePrivateToTheirConnection)
{
    testsupport::TemplateCopy database;
    // Relation type 4 is a Firebird global temporary table whose rows are kept until the
    // connection ends, so each connection sees only its own rows.
    platform::db::Statement kind(database.connection(), QStringLiteral(
        "select trim(rdb$relation_name) from rdb$relations where rdb$relation_type = 4 order by 1"));
    kind.execute();
    QStringList tables;
    while (kind.next())
        tables << kind.getString(0);
    EXPECT_EQ(tables, (QStringList{"BUCHUNGS_REPORT", "BWA_REPORT", "KENNZIFFERN_WERT", "KENNZIFFERN_WERT2",
                                   "KONTO_REPORT", "MAHNUNG", "MAHNUNGPOSITIONEN", "MAHNUNGSTUFEN", "RECHNUNG",
                                   "RECHNUNGPOSITIONEN", "SWREPORT"}));
}
