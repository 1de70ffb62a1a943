// Backup of a bookkeeping folder while the bookkeeping is open, an update of the same profile,
// and a restore into an empty folder that gives the same books and the same other files; the
// refusals of an update under another password and of a database another program holds.

#include "ArchiveFiles.h"

#include "support/HoldingProgram.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "app/TForm1.h"
#include "exchange/DataExchange.h"
#include "exchange/RestoreRun.h"
#include "exchange/TBackup.h"
#include "exchange/TRestore.h"
#include "platform/archive/Archive.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;
using testsupport::PostingBookkeeping;

// Drives the backup and restore dialogs of the data exchange through bound handlers that fill in
// their fields and press OK. It then checks the messages shown, the session's open state, and the
// files and tables each run leaves behind. SetUp posts two bookings and writes a note file beside
// the fixture's database, so every archive holds the database and one other file. The backup
// helper either creates the profile "Firma" with explicit folders or reruns it as a saved profile.
// The restore helper always reads that profile's single archive in the temporary destination.
const QString kBackupDone = QStringLiteral("Backup wurde ausgeführt!");
const QString kRestoreDone = QStringLiteral("Restore wurde ausgeführt!");

// Every row of a table in stored order, each value as text.
QStringList rowsOf(platform::db::Connection& connection, const QString& table)
{
    // There is no order by, so the restored copy and the live books compare equal only when the
    // engine returns their rows in the same order.
    platform::db::Statement query(connection, QStringLiteral("select * from ") + table);
    query.execute();
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.columnCount(); ++i) {
            const platform::db::Value value = query.value(i);
            // Blob columns become hex so binary content compares byte for byte, and NULL is
            // written out so it never equals an empty text.
            if (const auto* blob = std::get_if<platform::db::Blob>(&value))
                values << QString::fromLatin1(blob->bytes.toHex());
            else
                values << (query.isNull(i) ? QStringLiteral("NULL") : query.getString(i));
        }
        // Each row becomes one '|'-joined string, so a difference shows up as one differing list
        // element.
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The fixture's copy keeps an attachment of its own; a restore over the open bookkeeping needs the
// program's situation, where closing the bookkeeping lets go of the file.
class ReleasableBookkeeping : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    // database() is handed out const, hence the cast. Detaching the fixture's own connection
    // leaves the session's attachment as the only one, so closing the bookkeeping for a restore
    // can let go of the file.
    void releaseFixtureAttachment() { const_cast<testsupport::TemplateCopy&>(database()).connection().detach(); }
};

class BackupRestoreTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: book must exist before database reads its
    // parameters, and folder is the directory of that database file.
    ReleasableBookkeeping book;
    QString database = book.databaseParams().database;
    QString folder = QFileInfo(database).absolutePath();
    // The archive lands here, and the directory is removed together with the fixture.
    QTemporaryDir destination;
    platform::ScriptedPrompts& prompts() { return book.prompts(); }
    exchange::DataExchange& exchange() { return book.session().Exchange(); }
    // The archive takes the profile's name with the .fxc extension, so "Firma" gives Firma.fxc, as
    // "Hier" gives Hier.fxc below.
    QString archive() const { return QDir(destination.path()).filePath(QStringLiteral("Firma.fxc")); }

    void SetUp() override
    {
        // Points the session at the fixture database, so the backup treats the bookkeeping in this
        // folder as the open one.
        book.session().State().BH_FileName = database;
        // Two bookings of 1000 against 3200; with one more posted later, the journal holds the
        // three rows the tests count.
        for (const char* amount : {"100.00", "250.00"})
            ASSERT_EQ(book.post(book.request(1000, 3200, amount, QStringLiteral("0"))).result,
                      posting::PostingResult::Posted);
        writeFile(QDir(folder).filePath(QStringLiteral("Notizen.txt")), "Kasse prüfen");
    }

    void backup(bool saved, const QString& password)
    {
        // The handler runs when the click shows the dialog, so it is bound before each click and
        // acts for the user.
        book.session().dialogs().bind(exchange().Backup(), [&](exchange::TBackup& dialog) {
            dialog.FormShow();
            // A saved profile fills its folders from the change handler; a new one needs its name,
            // source and destination set by hand.
            if (saved) {
                dialog.cbSaved = QStringLiteral("Firma");
                dialog.cbSavedPropertiesEditValueChanged();
            } else {
                dialog.eSave = QStringLiteral("Firma");
                dialog.eSavePropertiesEditValueChanged();
                dialog.tvSource = folder;
                dialog.tvDestination = destination.path();
            }
            dialog.ePassword = password;
            dialog.bOKClick();
        });
        // Cleared before each run, so messages() afterwards holds only this run's messages.
        prompts().clearMessages();
        exchange().mBackupClick();
    }

    void restore(const QString& into, const QString& password)
    {
        book.session().dialogs().bind(exchange().Restore(), [&](exchange::TRestore& dialog) {
            dialog.FormShow();
            dialog.tvSource = archive();
            dialog.tvDestination = into;
            dialog.ePassword = password;
            dialog.bOKClick();
        });
        prompts().clearMessages();
        exchange().mRestoreClick();
    }
};

TEST_F(BackupRestoreTest, ABookkeepingBackedUpWhileOpenRestoresToTheSameBooks)
{
    app::TForm1& form = book.session().Form1();
    // Switches to the booking page first, to check that the backup leaves the user there.
    form.run(books::Command::sbBuchungClick);
    ASSERT_EQ(form.ActivePage, app::TForm1::Page::TopBuchungen);
    backup(false, QStringLiteral("geheim"));
    ASSERT_EQ(prompts().messages(), QStringList{kBackupDone});
    // A backup of the open bookkeeping leaves it open.
    EXPECT_TRUE(book.session().State().BH_Opened);
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::TopBuchungen) << "the user goes on where he was";

    // A second run of the profile updates the one archive with the new booking and file.
    ASSERT_EQ(book.post(book.request(1020, 3200, "33.30", QStringLiteral("0"))).result, posting::PostingResult::Posted);
    writeFile(QDir(folder).filePath(QStringLiteral("Neu.txt")), "neu");
    // This reruns the saved profile: the destination must still hold exactly one archive, now
    // updated.
    backup(true, QStringLiteral("geheim"));
    ASSERT_EQ(prompts().messages(), QStringList{kBackupDone});
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files), QStringList{QStringLiteral("Firma.fxc")});

    QTemporaryDir restored;
    restore(restored.path(), QStringLiteral("geheim"));
    ASSERT_EQ(prompts().messages(), QStringList{kRestoreDone});
    // The other files come back with the same bytes they have in the live folder.
    for (const QString& name : {QStringLiteral("Notizen.txt"), QStringLiteral("Neu.txt")})
        EXPECT_EQ(readFile(QDir(restored.path()).filePath(name)), readFile(QDir(folder).filePath(name)));

    platform::db::Connection copy;
    // The restored database keeps the live file's name inside the restored folder.
    copy.attach(testsupport::embeddedParams(QDir(restored.path()).filePath(QFileInfo(database).fileName())));
    // No change follows the second backup, so every listed table of the copy must match the live
    // books row for row.
    for (const char* table : {"Buchhaltung", "Konto", "Buchung", "KontoPosition", "Debitoren", "Backup"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rowsOf(copy, QString::fromLatin1(table)), rowsOf(book.connection(), QString::fromLatin1(table)));
    }
    // The two SetUp bookings plus the one posted before the update.
    EXPECT_EQ(rowsOf(copy, QStringLiteral("Buchung")).size(), 3);
    EXPECT_EQ(platform::db::rowsSeenByStatistics(copy, QStringLiteral("Buchung")), 3)
        << "the restored books' indexes are counted afresh";
    // Detached before restored goes out of scope and removes the folder.
    copy.detach();
}

// The user goes on in the restored books: the bookkeeping is closed for the restore and opened again.
TEST_F(BackupRestoreTest, ARestoreOverTheOpenBookkeepingAsksOnceAndOpensTheRestoredBooks)
{
    // The archive holds the two SetUp bookings; the third posting exists only in the live books.
    backup(false, QStringLiteral("geheim"));
    ASSERT_EQ(book.post(book.request(1020, 3200, "33.30", QStringLiteral("0"))).result, posting::PostingResult::Posted);
    const QString dbName = QFileInfo(database).fileName();
    // The expected question names both files the restore would replace.
    const QString question = exchange::RestoreRun::replaceQuestion({QStringLiteral("Notizen.txt"), dbName});

    // The first answer is no: nothing is restored, no message is shown, and the live books keep
    // their three bookings.
    prompts().expectQuestion(false, question);
    restore(folder, QStringLiteral("geheim"));
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(book.session().State().BH_Opened);
    EXPECT_EQ(book.rows("Buchung"), 3);

    // Only the session's attachment remains, so the second restore can replace the database file.
    book.releaseFixtureAttachment();
    prompts().expectQuestion(true, question);
    restore(folder, QStringLiteral("geheim"));
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts().messages(), QStringList{kRestoreDone});
    EXPECT_TRUE(book.session().State().BH_Opened);
    EXPECT_EQ(book.session().State().BH_FileName, database);
    // One question per restore run, two in all.
    EXPECT_EQ(prompts().questionsAsked().size(), 2);
    // Queried through the session's connection: the reopened books are the archive's, and the
    // third booking is gone.
    EXPECT_EQ(testsupport::scalar(book.session().UniDBConnection1(), QStringLiteral("select count(*) from Buchung")), 2);
    // Nothing else is left in the folder after the replace.
    EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("Notizen.txt"), dbName}));
}

TEST_F(BackupRestoreTest, AnArchiveInsideTheBackedUpFolderNeverPacksItself)
{
    // The first run creates profile "Hier", whose destination is the source folder itself.
    book.session().dialogs().bind(exchange().Backup(), [&](exchange::TBackup& dialog) {
        dialog.FormShow();
        dialog.eSave = QStringLiteral("Hier");
        dialog.tvSource = folder;
        dialog.tvDestination = folder;
        dialog.ePassword = QStringLiteral("geheim");
        dialog.bOKClick();
    });
    exchange().mBackupClick();
    // The second run updates that archive as a saved profile while the archive already lies inside
    // the folder it packs.
    book.session().dialogs().bind(exchange().Backup(), [&](exchange::TBackup& dialog) {
        dialog.FormShow();
        dialog.cbSaved = QStringLiteral("Hier");
        dialog.cbSavedPropertiesEditValueChanged();
        dialog.ePassword = QStringLiteral("geheim");
        dialog.bOKClick();
    });
    exchange().mBackupClick();
    EXPECT_EQ(prompts().messages(), (QStringList{kBackupDone, kBackupDone}));
    QStringList entries;
    // The archive lists only the note and the database, not Hier.fxc.
    for (const platform::archive::ArchiveEntry& entry : platform::archive::list(QDir(folder).filePath(QStringLiteral("Hier.fxc"))))
        entries << entry.name;
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Notizen.txt"), QFileInfo(database).fileName()}));
}

TEST_F(BackupRestoreTest, AnUpdateUnderAnotherPasswordIsRefused)
{
    backup(false, QStringLiteral("erstes"));
    // The raw bytes before the refused update, to show the archive is left as it was.
    const QByteArray before = readFile(archive());
    backup(true, QStringLiteral("zweites"));
    EXPECT_EQ(prompts().messages(), QStringList{QStringLiteral("Das Passwort passt nicht zum bestehenden Backup-Archiv!")});
    EXPECT_EQ(readFile(archive()), before);
}

TEST_F(BackupRestoreTest, ADatabaseAnotherProgramHoldsRefusesBeforeAnythingIsWritten)
{
    // A second database in the backed-up folder, held open by a separate program.
    const QString other = QDir(folder).filePath(QStringLiteral("Andere.fdb"));
    testsupport::copyTemplate(other);
    {
        testsupport::HoldingProgram holder(other);
        ASSERT_TRUE(holder.holds());
        // Refused while the file is held: no archive is created and the bookkeeping stays open.
        backup(false, QStringLiteral("geheim"));
        EXPECT_EQ(prompts().messages(),
                  QStringList{QStringLiteral("Die Datei %1 ist von einem anderen Programm geöffnet, das Backup wurde nicht "
                                             "ausgeführt!")
                                  .arg(other)});
        EXPECT_FALSE(QFileInfo::exists(archive()));
        EXPECT_TRUE(book.session().State().BH_Opened);
    }

    // Once the holder has gone, the saved profile runs and packs Andere.fdb as well.
    backup(true, QStringLiteral("geheim"));
    ASSERT_EQ(prompts().messages(), QStringList{kBackupDone});
    // The file is held again for the restore, which would replace Andere.fdb.
    testsupport::HoldingProgram holder(other);
    ASSERT_TRUE(holder.holds());
    // The replace question is answered yes, so the refusal comes from the held file and not from
    // the user.
    prompts().expectQuestion(true);
    restore(folder, QStringLiteral("geheim"));
    EXPECT_EQ(prompts().messages(),
              QStringList{QStringLiteral("Die Datei %1 ist von einem anderen Programm geöffnet, der Restore wurde nicht "
                                         "ausgeführt!")
                              .arg(other)});
    EXPECT_TRUE(book.session().State().BH_Opened);
    // All three files remain in the folder after the refusal.
    EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("Andere.fdb"), QStringLiteral("Notizen.txt"),
                                            QFileInfo(database).fileName()}));
}

}  // namespace
