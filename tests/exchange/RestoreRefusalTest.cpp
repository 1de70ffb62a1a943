// Restore refuses bad archives with its German message and leaves the target folder as it was:
// a wrong password, a changed byte, a cut-off archive, a file that is no archive, an entry larger
// than it says, and entries that would write outside the folder or are no plain encrypted files.

#include "ArchiveFiles.h"

#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TRestore.h"
#include "platform/archive/Archive.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;

// Shared by packing in SetUp and by every case meant to pass the password check; only the
// wrong-password case restores with another password.
const QString kPassword = QStringLiteral("Sesam öffne dich");

// Each case gets a session, a work folder holding the archive, and a target folder that already
// holds an old Firma.fdb, so any restore that writes would show in it.
class RestoreRefusalTest : public ::testing::Test {
protected:
    testsupport::TestSession test;
    QTemporaryDir work;
    // Depends on member order: work is declared before archive, so its path exists when this
    // initialiser runs.
    QString archive = QDir(work.path()).filePath(QStringLiteral("Firma.fxc"));
    QTemporaryDir target;

    // gtest calls this once before the test body, and the case loop calls it again per case, so
    // every case spoils a freshly packed archive and starts from the same target file.
    void SetUp() override
    {
        // Clears any archive a previous case left or spoiled, so pack writes a new one.
        QFile::remove(archive);
        writeFile(QDir(target.path()).filePath(QStringLiteral("Firma.fdb")), "alte Buchhaltung");
        const QString data = QDir(work.path()).filePath(QStringLiteral("Firma.fdb"));
        QByteArray bytes;
        // Gives an entry of many varied digits rather than one repeated byte; for example, i = 2
        // yields 15838 % 10007 = 5831.
        for (int i = 0; i < 40000; ++i)
            bytes += QByteArray::number(i * 7919 % 10007);
        writeFile(data, bytes);
        platform::archive::pack(archive, kPassword, {{QStringLiteral("Firma.fdb"), data}});
    }

    // Binds a handler to the Restore dialog, then opens it through the menu command, so the
    // handler fills source, target and password and presses OK as a user would; binding has to
    // come first or the dialog would open without it.
    void restore(const QString& password)
    {
        exchange::DataExchange& exchange = test.session->Exchange();
        test.session->dialogs().bind(exchange.Restore(), [&](exchange::TRestore& dialog) {
            // Runs the dialog's show step first, so the fields set after it are the ones OK reads.
            dialog.FormShow();
            dialog.tvSource = archive;
            dialog.tvDestination = target.path();
            dialog.ePassword = password;
            dialog.bOKClick();
        });
        exchange.mRestoreClick();
    }
};

TEST_F(RestoreRefusalTest, ABadArchiveChangesNothingAndSaysWhy)
{
    // The path is shown with native separators, so it is built the same way here.
    const QString damaged = QStringLiteral("Das Backup-Archiv %1 ist beschädigt oder unvollständig!")
                                .arg(QDir::toNativeSeparators(archive));
    struct Case {
        const char* name;
        // Gets the archive path and rewrites that file in place.
        std::function<void(const QString&)> spoil;
        QString password;
        QString expected;
    };
    const Case cases[] = {
        {"wrong password", [](const QString&) {}, QStringLiteral("falsch"), QStringLiteral("Das Passwort ist falsch!")},
        {"flipped byte",
         [](const QString& path) {
             QByteArray bytes = readFile(path);
             // XOR with 0x20 flips one bit of the middle byte (0x61 becomes 0x41), enough to break
             // the archive's check while the file keeps its size.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
             writeFile(path, bytes);
         },
         kPassword, damaged},
        {"truncated", [](const QString& path) { writeFile(path, readFile(path).left(readFile(path).size() * 6 / 10)); },
         kPassword, damaged},
        {"not a zip", [](const QString& path) { writeFile(path, "Dies ist kein Archiv."); }, kPassword, damaged},
        // The entry holds about 180 kB and says 1000 bytes: refused before it fills the disk.
        {"larger than it says", [](const QString& path) { claimEntrySize(path, 1000); }, kPassword, damaged},
        {"deeply nested name",
         [](const QString& path) {
             // 2000 repeats of "a/" make a name of 4001 characters nested 2000 folders deep.
             writeRawArchive(path, QStringLiteral("a/").repeated(2000) + QStringLiteral("x"), RawEntry::File, true, kPassword);
         },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: ") + QStringLiteral("a/").repeated(2000)
                        + QStringLiteral("x")},
        {"parent folder",
         [](const QString& path) { writeRawArchive(path, QStringLiteral("../x"), RawEntry::File, true, kPassword); },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: ../x")},
        {"absolute name",
         [](const QString& path) { writeRawArchive(path, QStringLiteral("/tmp/x"), RawEntry::File, true, kPassword); },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: /tmp/x")},
        {"folder",
         [](const QString& path) { writeRawArchive(path, QStringLiteral("Ordner/"), RawEntry::Folder, true, kPassword); },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: Ordner/")},
        {"link",
         [](const QString& path) { writeRawArchive(path, QStringLiteral("Verweis"), RawEntry::Link, true, kPassword); },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: Verweis")},
        {"unencrypted",
         [](const QString& path) { writeRawArchive(path, QStringLiteral("Firma.fdb"), RawEntry::File, false, kPassword); },
         kPassword, QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: Firma.fdb")},
    };
    // SCOPED_TRACE labels each failure with its case, since all cases share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil(archive);
        // Only this case's messages are compared, not those of the case before.
        test.prompts.clearMessages();
        restore(c.password);
        // Exactly one message, the expected one: no second prompt after the refusal.
        EXPECT_EQ(test.prompts.messages(), QStringList{c.expected});
        // Any prompt the test did not foresee is listed in the failure text.
        EXPECT_TRUE(test.prompts.unexpected().isEmpty()) << test.prompts.unexpected().join(QLatin1Char('|')).toStdString();
        // The target still holds only its old file: nothing was extracted beside it and nothing
        // was removed.
        EXPECT_EQ(namesIn(target.path()), QStringList{QStringLiteral("Firma.fdb")});
        EXPECT_EQ(readFile(QDir(target.path()).filePath(QStringLiteral("Firma.fdb"))), "alte Buchhaltung");
    }
}

// An entry that inflates beyond its stated size stops at that size: the check of the free room
// counts on it.
TEST_F(RestoreRefusalTest, AnEntryLargerThanItSaysIsCutAtItsSize)
{
    // The entry now states 1000 bytes but still inflates to its full content.
    claimEntrySize(archive, 1000);
    QTemporaryDir out;
    try {
        // Extracting directly, without the dialog, must throw; reaching the next line means the
        // size claim went unnoticed.
        platform::archive::extract(archive, kPassword, out.path());
        ADD_FAILURE() << "the archive was extracted";
    } catch (const platform::archive::ArchiveError& error) {
        // The error has to be classed as damage, the kind that gives the "beschädigt oder
        // unvollständig" message.
        EXPECT_EQ(error.kind(), platform::archive::ArchiveErrorKind::Damaged);
    }
    // Also holds when no file was left, since QFileInfo reports size 0 for a missing file.
    EXPECT_LE(QFileInfo(QDir(out.path()).filePath(QStringLiteral("Firma.fdb"))).size(), 1000);
}

}  // namespace
