// The archive layer on real files: packing, updating, listing, verifying and extracting, and the
// entry check that keeps an archive from writing outside its folder.

#include "platform/archive/Archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <zip.h>

namespace {

using namespace platform::archive;

// Writes the bytes to a file under the given path. A failed open returns only from this helper, so
// the calling test goes on and fails later where the file is read.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as "<missing>", so it never compares equal to expected
// content. An existing empty file reads as an empty array, which keeps the two cases apart.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each test gets a fresh temporary folder, which is removed when the fixture is destroyed. path()
// joins a name under that folder, so "out/a.txt" resolves into the "out" subfolder.
class ArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

// A file of `size` bytes, half ledger lines and half bytes that do not compress, so that its
// pieces differ in how well they compress.
QByteArray mixedContent(qsizetype size, unsigned seed)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int line = 0; bytes.size() < size; ++line) {
        if ((line / 2000) % 2 == 0) {
            bytes += QStringLiteral("%1;Rechnung %2;%3.%4;Kunde Müller;CHF\n")
                         .arg(line)
                         .arg(line * 7919 % 100003)
                         .arg(line * 31 % 10000)
                         .arg(line % 100, 2, 10, QLatin1Char('0'))
                         .toUtf8();
        } else {
            for (int i = 0; i < 40; ++i) {
                // A linear congruential step that wraps modulo 2^32; only the top byte is kept.
                // The same seed always gives the same bytes, so each call's content can be
                // reproduced.
                seed = seed * 1103515245u + 12345u;
                bytes += static_cast<char>(seed >> 24);
            }
        }
    }
    // The last line or 40-byte run can pass the requested size, so the result is cut back to
    // exactly `size` bytes.
    bytes.truncate(size);
    return bytes;
}

// The entry as libzip's own reader gives it, which checks the authentication code and the
// checksum: what we write is zip's format, not only what our reader understands.
QByteArray readWithLibzip(const QString& archivePath, const QString& name, const QString& password)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open. A failure yields a
    // marker string instead of an assertion, so the caller's comparison fails and shows the
    // marker.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return "<no archive>";
    QByteArray content;
    zip_file_t* file = zip_fopen_encrypted(archive, name.toUtf8().constData(), 0, password.toUtf8().constData());
    if (file) {
        char buffer[65536];
        zip_int64_t read = 0;
        // Reads in 64 KiB chunks until zip_fread returns 0 at the end or a negative value on
        // error.
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<qsizetype>(read));
        // A read error, or an error reported when the entry is closed, turns the whole content
        // into "<damaged>", even if some bytes were read.
        if (zip_fclose(file) != 0 || read < 0)
            content = "<damaged>";
    } else {
        content = "<not opened>";
    }
    // zip_discard closes the read-only archive without writing anything back.
    zip_discard(archive);
    return content;
}

TEST_F(ArchiveTest, PacksEncryptedEntriesUnderUtf8NamesAndExtractsThemUnchanged)
{
    // 300000 repeated bytes followed by 3000 bytes of another value. The non-ASCII file name and
    // the "€" in the password exercise UTF-8 names and passwords.
    const QByteArray big = QByteArray(300000, 'a') + QByteArray(3000, '\x7f');
    writeFile(path(QStringLiteral("Müller Söhne.fdb")), big);
    writeFile(path(QStringLiteral("leer.txt")), {});
    // Only the last progress value is kept. It must be exactly 1.0, which shows that packing
    // reports completion.
    double lastProgress = 0;
    pack(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€"),
         {{QStringLiteral("Müller Söhne.fdb"), path(QStringLiteral("Müller Söhne.fdb"))},
          {QStringLiteral("leer.txt"), path(QStringLiteral("leer.txt"))}},
         [&](double fraction) { lastProgress = fraction; });
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);

    const std::vector<ArchiveEntry> entries = list(path(QStringLiteral("a.fxc")));
    ASSERT_EQ(entries.size(), 2u);
    // Entries are listed in the order they were given to pack.
    EXPECT_EQ(entries[0].name, QStringLiteral("Müller Söhne.fdb"));
    EXPECT_TRUE(entries[0].encrypted && entries[1].encrypted);
    EXPECT_NO_THROW(checkEntries(entries));
    EXPECT_NO_THROW(verify(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€")));

    QDir(dir.path()).mkdir(QStringLiteral("out"));
    extract(path(QStringLiteral("a.fxc")), QStringLiteral("geheim€"), path(QStringLiteral("out")));
    EXPECT_EQ(readFile(path(QStringLiteral("out/Müller Söhne.fdb"))), big);
    // An empty entry must extract to an existing empty file; a missing file would read as
    // "<missing>" instead.
    EXPECT_EQ(readFile(path(QStringLiteral("out/leer.txt"))), QByteArray());
}

// Files are compressed in pieces of 1 MiB on several threads: a file of many pieces, one ending
// exactly at a piece's end and one a byte past it come back whole, through our reader and
// libzip's. An update that replaces an entry standing before a new one gives each its content.
TEST_F(ArchiveTest, FilesOfManyPiecesComeBackWholeInEveryReaderAndThroughAnUpdate)
{
    struct File {
        QString name;
        QByteArray content;
    };
    // 3500000 bytes is three full 1 MiB pieces (3145728 bytes) plus 354272 bytes. 1 << 20 fills
    // exactly one piece, and one byte more adds a one-byte piece. The distinct seeds keep the
    // three contents apart.
    std::vector<File> files{{QStringLiteral("Firma.fdb"), mixedContent(3500000, 1)},
                            {QStringLiteral("genau.bin"), mixedContent(1 << 20, 2)},
                            {QStringLiteral("knapp.bin"), mixedContent((1 << 20) + 1, 3)}};
    const QString archive = path(QStringLiteral("gross.fxc"));
    const QString password = QStringLiteral("Teile€");
    // Writes each file into the temporary folder, then packs them all. The progress values must
    // never decrease and must end at 1.0. The ASSERT returns only from this lambda.
    const auto packFiles = [&](const std::vector<File>& given) {
        std::vector<FileToPack> toPack;
        for (const File& file : given) {
            writeFile(path(file.name), file.content);
            toPack.push_back({file.name, path(file.name)});
        }
        std::vector<double> steps;
        pack(archive, password, toPack, [&](double fraction) { steps.push_back(fraction); });
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        ASSERT_FALSE(steps.empty());
        EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    };
    // Empties "out" first, so files from an earlier extract cannot make a check pass. It reads
    // `files` by reference, so contents changed after the first pack are the ones expected.
    // EXPECT_TRUE on == keeps a failure from printing megabytes of content.
    const auto expectContents = [&] {
        QDir(path(QStringLiteral("out"))).removeRecursively();
        QDir(dir.path()).mkdir(QStringLiteral("out"));
        double lastStep = 0;
        extract(archive, password, path(QStringLiteral("out")), [&](double fraction) { lastStep = fraction; });
        EXPECT_DOUBLE_EQ(lastStep, 1.0);
        for (const File& file : files) {
            SCOPED_TRACE(file.name.toStdString());
            EXPECT_TRUE(readFile(path(QStringLiteral("out/") + file.name)) == file.content);
            EXPECT_TRUE(readWithLibzip(archive, file.name, password) == file.content);
        }
    };
    packFiles(files);
    expectContents();

    // The replaced entry keeps its place before the new one, though it is given after it.
    files[0].content = mixedContent(2600000, 4);
    // The new entry becomes files[3]. genau.bin and knapp.bin are not given to the second pack, so
    // they must survive it unchanged.
    files.push_back({QStringLiteral("neu.bin"), mixedContent(2100000, 5)});
    // Given in the order new entry, then replacement. Four entries means three kept or replaced
    // plus one added.
    packFiles({files[3], files[0]});
    ASSERT_EQ(list(archive).size(), 4u);
    EXPECT_EQ(list(archive)[0].name, QStringLiteral("Firma.fdb"));
    expectContents();
}

// Entries are read on several threads: the first failure stops the others and is the one told.
TEST_F(ArchiveTest, AFaultInOneOfSeveralEntriesStopsTheWholeRead)
{
    std::vector<FileToPack> files;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Daten%1.bin").arg(i);
        // Six files of 1500000 bytes, each two pieces, so the read runs on several entries at
        // once.
        writeFile(path(name), mixedContent(1500000, 10 + i));
        files.push_back({name, path(name)});
    }
    const QString archive = path(QStringLiteral("x.fxc"));
    pack(archive, QStringLiteral("richtig"), files);
    QByteArray flipped = readFile(archive);
    // Flips the lowest bit of the byte at half the archive's length and writes the result as a
    // second archive; the intact one stays for the password case.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
    writeFile(path(QStringLiteral("kaputt.fxc")), flipped);

    struct Case {
        const char* name;
        QString archive;
        QString password;
        ArchiveErrorKind kind;
    };
    const Case cases[] = {
        {"wrong password", archive, QStringLiteral("falsch"), ArchiveErrorKind::WrongPassword},
        {"one changed byte", path(QStringLiteral("kaputt.fxc")), QStringLiteral("richtig"), ArchiveErrorKind::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes through both verify and extract, and both must throw the same kind of
        // error.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { verify(c.archive, c.password); },
                 [&] {
                     QDir(path(QStringLiteral("out"))).removeRecursively();
                     QDir(dir.path()).mkdir(QStringLiteral("out"));
                     extract(c.archive, c.password, path(QStringLiteral("out")));
                 }}) {
            try {
                read();
                // Reached only when the read returns without throwing.
                ADD_FAILURE() << "read without complaint";
            } catch (const ArchiveError& error) {
                EXPECT_EQ(error.kind(), c.kind) << error.what();
            }
        }
    }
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
    // After the update only one file matching "x.fxc*" is in the folder, so no temporary or backup
    // copy is left beside the archive.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("x.fxc*")}, QDir::Files).size(), 1);
}

TEST_F(ArchiveTest, TellsAWrongPasswordFromADamagedArchiveAndFromNoArchive)
{
    writeFile(path(QStringLiteral("d.bin")), QByteArray(200000, 'z'));
    pack(path(QStringLiteral("p.fxc")), QStringLiteral("richtig"), {{QStringLiteral("d.bin"), path(QStringLiteral("d.bin"))}});
    // Returns the thrown error's kind as an int, or -1 when nothing was thrown. As ints the values
    // can be compared and printed by EXPECT_EQ.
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
    // A file with plain text content must be told apart as NotAnArchive, while a file that does
    // not exist is an Io error.
    writeFile(path(QStringLiteral("text.fxc")), "kein Archiv");
    EXPECT_EQ(kindOf([&] { list(path(QStringLiteral("text.fxc"))); }), static_cast<int>(ArchiveErrorKind::NotAnArchive));
    EXPECT_EQ(kindOf([&] { list(path(QStringLiteral("fehlt.fxc"))); }), static_cast<int>(ArchiveErrorKind::Io));
    // Packing refuses a missing file and an empty password before it writes anything.
    EXPECT_EQ(kindOf([&] { pack(path(QStringLiteral("q.fxc")), QStringLiteral("pw"), {{QStringLiteral("fehlt.bin"), path(QStringLiteral("fehlt.bin"))}}); }),
              static_cast<int>(ArchiveErrorKind::Io));
    EXPECT_EQ(kindOf([&] { pack(path(QStringLiteral("q.fxc")), QString(), {{QStringLiteral("d.bin"), path(QStringLiteral("d.bin"))}}); }),
              static_cast<int>(ArchiveErrorKind::Io));
    // Neither refused pack may leave a q.fxc behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("q.fxc"))));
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
        // The sample-folder macro is a string literal joined to the file name at compile time.
        // Each test works on its own copy, so updates never change the sample.
        ASSERT_TRUE(QFile::copy(QStringLiteral(BREVALO_ARCHIVE_SAMPLES_DIR "/Altarchiv.fxc"), archive));
        // Gives the owner read and write rights, so the update test can rewrite the copy whatever
        // permissions the copy received.
        QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(dir.path()).mkdir(QStringLiteral("out"));
    }

    QByteArray sha256Of(const QString& name) const
    {
        // A hex SHA-256 digest of the extracted file. A missing file hashes the "<missing>" marker
        // and so cannot match.
        return QCryptographicHash::hash(readFile(path(QStringLiteral("out/") + name)), QCryptographicHash::Sha256).toHex();
    }

    void expectTheTwoFilledEntries() const
    {
        // Compared against fixed digests of the two entries that have content; the empty entry is
        // checked separately.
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

    // Each wrong password differs from the right one only by the missing "€" or by letter case.
    // Both must be reported as WrongPassword, not as damage.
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
    // leer.txt, empty in the sample, now gets content and replaces that entry. Neu.fdb is added,
    // so three entries plus one gives the four listed below.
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

// Every case differs from `plain` in its name or in one of the flags. The last case repeats
// `plain` itself, so its name appears twice.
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
            // The accepted entry comes first, so error.entry() must name the refused entry rather
            // than the first one checked. For the duplicate, both names are "a.fdb".
            checkEntries({plain, c.entry});
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.kind(), ArchiveErrorKind::UnsafeEntry);
            EXPECT_EQ(error.entry(), c.entry.name);
        }
    }
}

}  // namespace
