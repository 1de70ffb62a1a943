// The archive layer on real files: packing, updating, listing, verifying and extracting, and the
// entry check that keeps an archive from writing outside its folder.

#include "platform/archive/Archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform::archive;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

TEST_F(ArchiveTest, PacksEncryptedEntriesUnderUtf8NamesAndExtractsThemUnchanged)
{
    const QByteArray big = QByteArray(300000, 'a') + QByteArray(3000, '\x7f');
    writeFile(path(QStringLiteral("Müller Söhne.fdb")), big);
    writeFile(path(QStringLiteral("leer.txt")), {});
    double lastProgress = 0;
    pack(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€"),
         {{QStringLiteral("Müller Söhne.fdb"), path(QStringLiteral("Müller Söhne.fdb"))},
          {QStringLiteral("leer.txt"), path(QStringLiteral("leer.txt"))}},
         [&](double fraction) { lastProgress = fraction; });
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);

    const std::vector<ArchiveEntry> entries = list(path(QStringLiteral("a.fxc")));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Müller Söhne.fdb"));
    EXPECT_TRUE(entries[0].encrypted && entries[1].encrypted);
    EXPECT_NO_THROW(checkEntries(entries));
    EXPECT_NO_THROW(verify(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€")));

    QDir(dir.path()).mkdir(QStringLiteral("out"));
    extract(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€"), path(QStringLiteral("out")));
    EXPECT_EQ(readFile(path(QStringLiteral("out/Müller Söhne.fdb"))), big);
    EXPECT_EQ(readFile(path(QStringLiteral("out/leer.txt"))), QByteArray());
}

TEST_F(ArchiveTest, AnUpdateReplacesGivenFilesAndKeepsTheOthers)
{
    writeFile(path(QStringLiteral("a.txt")), "alt a");
    writeFile(path(QStringLiteral("b.txt")), "alt b");
    pack(path(QStringLiteral("x.fxc")), QStringLiteral("pw"),
         {{QStringLiteral("a.txt"), path(QStringLiteral("a.txt"))}, {QStringLiteral("b.txt"), path(QStringLiteral("b.txt"))}});
    writeFile(path(QStringLiteral("a.txt")), "neu a");
    writeFile(path(QStringLiteral("c.txt")), "neu c");
    pack(path(QStringLiteral("x.fxc")), QStringLiteral("pw"),
         {{QStringLiteral("a.txt"), path(QStringLiteral("a.txt"))}, {QStringLiteral("c.txt"), path(QStringLiteral("c.txt"))}});

    QDir(dir.path()).mkdir(QStringLiteral("out"));
    extract(path(QStringLiteral("x.fxc")), QStringLiteral("pw"), path(QStringLiteral("out")));
    EXPECT_EQ(readFile(path(QStringLiteral("out/a.txt"))), "neu a");
    EXPECT_EQ(readFile(path(QStringLiteral("out/b.txt"))), "alt b");
    EXPECT_EQ(readFile(path(QStringLiteral("out/c.txt"))), "neu c");
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("x.fxc*")}, QDir::Files).size(), 1);
}

TEST_F(ArchiveTest, TellsAWrongPasswordFromADamagedArchiveAndFromNoArchive)
{
    writeFile(path(QStringLiteral("d.bin")), QByteArray(200000, 'z'));
    pack(path(QStringLiteral("p.fxc")), QStringLiteral("richtig"), {{QStringLiteral("d.bin"), path(QStringLiteral("d.bin"))}});
    const auto kindOf = [](auto&& run) {
        try {
            run();
        } catch (const ArchiveError& error) {
            return static_cast<int>(error.kind());
        }
        return -1;
    };
    EXPECT_EQ(kindOf([&] { verify(path(QStringLiteral("p.fxc")), QStringLiteral("falsch")); }),
              static_cast<int>(ArchiveErrorKind::WrongPassword));
    EXPECT_EQ(kindOf([&] { checkPassword(path(QStringLiteral("p.fxc")), QStringLiteral("falsch")); }),
              static_cast<int>(ArchiveErrorKind::WrongPassword));
    writeFile(path(QStringLiteral("text.fxc")), "kein Archiv");
    EXPECT_EQ(kindOf([&] { list(path(QStringLiteral("text.fxc"))); }), static_cast<int>(ArchiveErrorKind::NotAnArchive));
    EXPECT_EQ(kindOf([&] { list(path(QStringLiteral("fehlt.fxc"))); }), static_cast<int>(ArchiveErrorKind::Io));
}

// "Altarchiv.fxc" was written by an earlier build: 800 lines of a ledger export under a name with
// an umlaut, 5000 bytes that do not compress, and an empty file, under the password
// "Alt-Passwort€". Every build reads it, and updates it without touching the entries it keeps.
class ArchiveWrittenBefore : public ArchiveTest {
protected:
    QString archive = path(QStringLiteral("Altarchiv.fxc"));
    const QString password = QStringLiteral("Alt-Passwort€");

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVALO_ARCHIVE_SAMPLES_DIR "/Altarchiv.fxc"), archive));
        QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(dir.path()).mkdir(QStringLiteral("out"));
    }

    QByteArray sha256Of(const QString& name) const
    {
        return QCryptographicHash::hash(readFile(path(QStringLiteral("out/") + name)), QCryptographicHash::Sha256).toHex();
    }

    void expectTheTwoFilledEntries() const
    {
        EXPECT_EQ(sha256Of(QStringLiteral("Buchungen Zürich.csv")), "0cddb73704be98ccca5ddc76404c1ff1bdd4d310db4db7e557b82e9439552e39");
        EXPECT_EQ(sha256Of(QStringLiteral("Beleg.bin")), "192f20fd3cd01f274fc6bac5d1bfb3a8e50dd31e24292d530bb2f48469bcbe2e");
    }
};

TEST_F(ArchiveWrittenBefore, IsReadUnderItsPasswordAndRefusesAnother)
{
    const std::vector<ArchiveEntry> entries = list(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Buchungen Zürich.csv"));
    EXPECT_EQ(entries[0].size, 38796);
    EXPECT_NO_THROW(checkEntries(entries));
    EXPECT_NO_THROW(checkPassword(archive, password));
    EXPECT_NO_THROW(verify(archive, password));
    extract(archive, password, path(QStringLiteral("out")));
    expectTheTwoFilledEntries();
    EXPECT_EQ(readFile(path(QStringLiteral("out/leer.txt"))), QByteArray());

    for (const QString& wrong : {QStringLiteral("Alt-Passwort"), QStringLiteral("alt-passwort€")}) {
        SCOPED_TRACE(wrong.toStdString());
        try {
            verify(archive, wrong);
            ADD_FAILURE() << "verified";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.kind(), ArchiveErrorKind::WrongPassword);
        }
    }
}

TEST_F(ArchiveWrittenBefore, AnUpdateAddsAndReplacesEntriesAndKeepsTheOthersReadable)
{
    writeFile(path(QStringLiteral("leer.txt")), "jetzt mit Inhalt");
    writeFile(path(QStringLiteral("Neu.fdb")), QByteArray(100000, 'n'));
    pack(archive, password,
         {{QStringLiteral("leer.txt"), path(QStringLiteral("leer.txt"))}, {QStringLiteral("Neu.fdb"), path(QStringLiteral("Neu.fdb"))}});

    EXPECT_EQ(list(archive).size(), 4u);
    extract(archive, password, path(QStringLiteral("out")));
    expectTheTwoFilledEntries();
    EXPECT_EQ(readFile(path(QStringLiteral("out/leer.txt"))), "jetzt mit Inhalt");
    EXPECT_EQ(readFile(path(QStringLiteral("out/Neu.fdb"))), QByteArray(100000, 'n'));
}

TEST(ArchiveEntries, RefusesEveryEntryThatIsNoPlainEncryptedFile)
{
    const ArchiveEntry plain{QStringLiteral("a.fdb"), 1, true, false, false};
    struct Case {
        const char* name;
        ArchiveEntry entry;
    };
    const Case cases[] = {
        {"parent", {QStringLiteral("../x"), 1, true, false, false}},
        {"absolute", {QStringLiteral("/etc/x"), 1, true, false, false}},
        {"drive", {QStringLiteral("C:x"), 1, true, false, false}},
        {"backslash", {QStringLiteral("a\\b"), 1, true, false, false}},
        {"folder", {QStringLiteral("sub/"), 0, true, true, false}},
        {"link", {QStringLiteral("l"), 1, true, false, true}},
        {"unencrypted", {QStringLiteral("b.fdb"), 1, false, false, false}},
        {"duplicate", plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            checkEntries({plain, c.entry});
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.kind(), ArchiveErrorKind::UnsafeEntry);
            EXPECT_EQ(error.entry(), c.entry.name);
        }
    }
}

}  // namespace
