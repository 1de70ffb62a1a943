/*
 * Checks what closing the main form does on shutdown: it writes the invoice and dunning texts held
 * in the session's state back to the settings row but leaves the stored fees alone, writes nothing
 * when no bookkeeping is open, reports a failed write and still disconnects, and moves the current
 * directory. The fixture builds a one-row settings table in a temporary database and detaches, so
 * the session's two connections can attach in openBookkeeping. The last test shows that a folder
 * holding "A.ico" is kept as the current directory, while any other folder is replaced by the
 * program folder.
 */
#include "support/CurrentDirectoryGuard.h"
#include "support/TestSession.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A bookkeeping whose settings row holds old letter texts and fees 10 to 60.
class ShutdownTest : public ::testing::Test {
protected:
    ShutdownTest()
    {
        // The stored fees are 10 times the level, which is what the first test expects to find
        // after closing.
        platform::db::Connection& db = database.connection();
        db.execute("create table Buchhaltung (Firma varchar(100), RechnungsText blob sub_type text, "
                   "Mahnstufe1 varchar(2000), Mahnstufe2 varchar(2000), Mahnstufe3 varchar(2000), "
                   "Mahnstufe4 varchar(2000), Mahnstufe5 varchar(2000), Mahnstufe6 varchar(2000), "
                   "Mahnkosten1 numeric(18,4), Mahnkosten2 numeric(18,4), Mahnkosten3 numeric(18,4), "
                   "Mahnkosten4 numeric(18,4), Mahnkosten5 numeric(18,4), Mahnkosten6 numeric(18,4))");
        db.execute("insert into Buchhaltung values ('Muster AG', 'alt', 'alt1', 'alt2', 'alt3', 'alt4', 'alt5', 'alt6', "
                   "10, 20, 30, 40, 50, 60)");
        // Detached so the session's connections are the only ones open when the form writes.
        db.detach();
    }

    void openBookkeeping()
    {
        shell.session->UniDBConnection1().attach(database.params());
        shell.session->UniDBConnection2().attach(database.params());
    }

    testsupport::TempDatabase database;
    testsupport::TestSession shell;
    testsupport::CurrentDirectoryGuard cwd;
};

}  // namespace

TEST_F(ShutdownTest, EndingWritesTheLetterTextsBackButNotTheFees)
{
    openBookkeeping();
    books::BookkeepingState& state = shell.state();
    state.RechnungsText = "Zahlbar innert 30 Tagen.\nBesten Dank für Ihren Auftrag.";
    // The state's fees are set to 99, so the check for the stored 10 to 60 shows that fees are not
    // written back.
    for (int level = 0; level < 6; ++level)
        state.MahnungsText[level] = {QStringLiteral("Mahnung Stufe %1").arg(level + 1), platform::Money::fromWhole(99)};

    shell.form().FormClose();
    // Closing detaches both connections, even though only one of them is needed for the write.
    EXPECT_FALSE(shell.session->UniDBConnection1().isConnected());
    EXPECT_FALSE(shell.session->UniDBConnection2().isConnected());

    database.connection().attach(database.params());
    platform::db::Statement row(database.connection(), "select * from Buchhaltung");
    row.execute();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.getString("RechnungsText"), state.RechnungsText);
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(row.getString(QStringLiteral("Mahnstufe%1").arg(level)), QStringLiteral("Mahnung Stufe %1").arg(level));
        EXPECT_EQ(row.getMoney(QStringLiteral("Mahnkosten%1").arg(level)), platform::Money::fromWhole(10 * level));
    }
    // The write updated the single row; it did not add one.
    EXPECT_FALSE(row.next());
    EXPECT_TRUE(shell.prompts.messages().isEmpty());
}

TEST_F(ShutdownTest, WithoutABookkeepingNothingIsWritten)
{
    shell.form().FormClose();
    EXPECT_TRUE(shell.prompts.messages().isEmpty());
}

TEST_F(ShutdownTest, AFailedWriteIsReportedAndTheProgramStillEnds)
{
    openBookkeeping();
    // Without the table the write on closing fails, and the message must name it.
    shell.session->UniDBConnection1().execute("drop table Buchhaltung");
    shell.form().FormClose();
    ASSERT_EQ(shell.prompts.messages().size(), 1);
    // The match ignores case, since the error text may spell the table name in capitals.
    EXPECT_TRUE(shell.prompts.messages().front().contains("BUCHHALTUNG", Qt::CaseInsensitive));
    EXPECT_FALSE(shell.session->UniDBConnection1().isConnected());
}

TEST_F(ShutdownTest, TheCurrentDirectoryReturnsToTheProgramFolderWhenAIcoIsMissingThere)
{
    QTemporaryDir elsewhere;
    // An empty folder, holding no "A.ico".
    QDir::setCurrent(elsewhere.path());
    shell.form().FormClose();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testsupport::programDir()).canonicalPath());

    // A folder that holds "A.ico" counts as the program folder.
    QFile(QDir(elsewhere.path()).filePath("A.ico")).open(QIODevice::WriteOnly);
    QDir::setCurrent(elsewhere.path());
    shell.form().FormClose();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(elsewhere.path()).canonicalPath());
}
