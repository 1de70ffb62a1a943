// The dialogs "Backup" and "Restore" as logic: profiles found by their exact name, a new name
// that unselects the saved profile, a saved name typed again, and every refusal of "OK" that keeps
// the dialog open.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TRestore.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with two saved backup profiles in a template bookkeeping and with the backup
// dialog's FormShow already run.
class BackupDialogTest : public ::testing::Test {
protected:
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    exchange::TBackup& backup() { return book.session().Exchange().Backup(); }

    void SetUp() override
    {
        // Firma is a prefix of Firma2, so choosing Firma tests that the lookup uses the exact
        // name. The insertion order is also the order that cbSavedItems is expected to show.
        book.execute(QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Firma2', '/daten/b', '/sich/b')"));
        book.execute(QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Firma', '/daten/a', '/sich/a')"));
        backup().FormShow();
    }
};

TEST_F(BackupDialogTest, ASavedProfileIsFoundByItsExactNameAndANewNameUnselectsIt)
{
    EXPECT_EQ(backup().cbSavedItems, (QStringList{QStringLiteral("Firma2"), QStringLiteral("Firma")}));
    backup().cbSaved = QStringLiteral("Firma");
    // Each handler is called by hand right after its field is set, in place of the widget's edit
    // event.
    backup().cbSavedPropertiesEditValueChanged();
    EXPECT_EQ(backup().tvSource, QStringLiteral("/daten/a"));
    EXPECT_EQ(backup().tvDestination, QStringLiteral("/sich/a"));

    backup().eSave = QStringLiteral("Neu");
    backup().eSavePropertiesEditValueChanged();
    // A new name clears the saved selection, and OK then stores a profile named Neu that keeps the
    // folders loaded from Firma.
    EXPECT_TRUE(backup().cbSaved.isEmpty());
    backup().ePassword = QStringLiteral("pw");
    backup().bOKClick();
    EXPECT_FALSE(backup().ExitDlg);
    EXPECT_EQ(backup().Bezeichnung, QStringLiteral("Neu"));
    EXPECT_EQ(testsupport::scalar(book.connection(),
                                  QStringLiteral("select count(*) from Backup where Bezeichnung = 'Neu' and Source = '/daten/a'")),
              1);
}

TEST_F(BackupDialogTest, OkRefusesIncompleteInputAndKeepsTheDialogOpen)
{
    // Each case leaves exactly one input missing or invalid, and its expected message only has to
    // match as a prefix.
    struct Case {
        const char* name;
        QString eSave;
        QString source;
        QString password;
        QString expected;
    };
    const QString folder = QStringLiteral("/daten/a");
    const Case cases[] = {
        {"no folders", QStringLiteral("Neu"), {}, QStringLiteral("pw"),
         QStringLiteral("Bitte selektieren Sie das Quell- und das Backupverzeichnis!")},
        {"no name", {}, folder, QStringLiteral("pw"), QStringLiteral("Bitte geben Sie bei Neu eine Bezeichnung ein")},
        {"no plain name", QStringLiteral("../x"), folder, QStringLiteral("pw"),
         QStringLiteral("\"../x\" ist kein gültiger Name für ein Backup. Der Name darf weder \"..\" noch Steuerzeichen "
                        "noch eines der Zeichen \\ / : * ? \" < > | enthalten!")},
        {"no password", QStringLiteral("Neu"), folder, {}, QStringLiteral("Bitte geben Sie das Passwort ein!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FormShow and clearMessages reset the state, so each bOKClick sees only the fields of its
        // own case.
        backup().FormShow();
        book.prompts().clearMessages();
        backup().eSave = c.eSave;
        backup().tvSource = c.source;
        // Source and destination get the same value, which is empty only in the "no folders" case.
        backup().tvDestination = c.source;
        backup().ePassword = c.password;
        backup().bOKClick();
        // ExitDlg staying true means OK was refused and the dialog stays open.
        EXPECT_TRUE(backup().ExitDlg);
        ASSERT_EQ(book.prompts().messages().size(), 1);
        EXPECT_TRUE(book.prompts().lastMessage().startsWith(c.expected)) << book.prompts().lastMessage().toStdString();
    }
    // No refused case wrote a profile, so only the two rows from SetUp remain.
    EXPECT_EQ(book.rows("Backup"), 2);
}

// A name typed under "Neu" that a saved profile has takes that profile, as choosing it does: the
// backup runs, nothing is said, and the profile keeps its folders.
TEST_F(BackupDialogTest, ANameTypedAgainTakesItsSavedProfile)
{
    // Firma typed under Neu picks the saved profile of that name, just as choosing it from the
    // list would.
    backup().eSave = QStringLiteral("Firma");
    backup().eSavePropertiesEditValueChanged();
    backup().tvSource = QStringLiteral("/daten/neu");
    backup().tvDestination = QStringLiteral("/sich/neu");
    backup().ePassword = QStringLiteral("pw");
    backup().bOKClick();
    EXPECT_TRUE(book.prompts().messages().isEmpty()) << book.prompts().lastMessage().toStdString();
    EXPECT_FALSE(backup().ExitDlg);
    EXPECT_EQ(backup().Bezeichnung, QStringLiteral("Firma"));
    // The backup runs with the newly typed source folder, while the stored profile keeps /daten/a,
    // as the query below checks.
    EXPECT_EQ(backup().SourcePath, QStringLiteral("/daten/neu"));
    EXPECT_EQ(book.rows("Backup"), 2);
    EXPECT_EQ(testsupport::scalar(book.connection(), QStringLiteral(
                  "select count(*) from Backup where Bezeichnung = 'Firma' and Source = '/daten/a'")),
              1);
}

TEST_F(BackupDialogTest, RestoreAsksForThePasswordAndForgetsItAtEveryShowing)
{
    exchange::TRestore& restore = book.session().Exchange().Restore();
    // A stale password set before FormShow must be cleared by it.
    restore.ePassword = QStringLiteral("alt");
    restore.FormShow();
    EXPECT_TRUE(restore.ePassword.isEmpty());
    restore.tvSource = QStringLiteral("/sich/a/Firma.fxc");
    restore.tvDestination = QStringLiteral("/daten/a");
    restore.bOKClick();
    // Without a password OK is refused with that one message; once the password is given, the same
    // folders are accepted.
    EXPECT_TRUE(restore.ExitDlg);
    EXPECT_EQ(book.prompts().messages(), QStringList{QStringLiteral("Bitte geben Sie das Passwort ein!")});
    restore.ePassword = QStringLiteral("pw");
    restore.bOKClick();
    EXPECT_FALSE(restore.ExitDlg);
    EXPECT_EQ(restore.BackupPathWithArchive, QStringLiteral("/sich/a/Firma.fxc"));
}

}  // namespace
