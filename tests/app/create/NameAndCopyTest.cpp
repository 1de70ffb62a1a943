/*
 * Unit tests for two helpers of the creation command: isPlainFileName, which decides whether a
 * typed name may become a bookkeeping file name, and CopyFile, which copies a file and either
 * keeps or replaces an existing destination. CopyFileTest gives each test its own temporary folder
 * with small helpers to write and read files in it.
 */
#include "app/create/CopyFile.h"
#include "app/create/NewBookkeepingName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(NewBookkeepingName, OnlyPlainFileNamesPass)
{
    // Spaces, umlauts, an ampersand, a single dot, a hyphen and an underscore are all accepted.
    for (const QString& name : {QStringLiteral("Muster AG 2025"), QStringLiteral("Müller & Söhne"), QStringLiteral("a.b"),
                               QStringLiteral("Café-Bar_1")})
        EXPECT_TRUE(app::isPlainFileName(name)) << name.toStdString();
    // Refused: the empty name, any double dot even inside a name, either path separator, a colon,
    // wildcard and quote characters, and the code points 0x0A, 0x01 and 0x200E.
    for (const QString& name : {QString(), QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("x..y"),
                               QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("C:"), QStringLiteral("a*b"),
                               QStringLiteral("a?b"), QStringLiteral("a\"b"), QStringLiteral("a<b>"), QStringLiteral("a|b"),
                               QStringLiteral("a\nb"), QStringLiteral("a") + QChar(0x01), QStringLiteral("a") + QChar(0x200E)})
        EXPECT_FALSE(app::isPlainFileName(name)) << name.toStdString();
}

class CopyFileTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const char* name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty, so a missing file compares unequal to real
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(CopyFileTest, CopiesReplacesOrKeepsAsAsked)
{
    // An uneven size just over 3 MiB, so a copy that drops or pads the tail fails the comparison.
    const QByteArray content(3 * 1024 * 1024 + 17, 'x');
    write("quelle", content);
    EXPECT_TRUE(app::CopyFile(path("quelle"), path("neu")));
    EXPECT_EQ(read("neu"), content);

    write("alt", "bisher");
    // Keep refuses an existing destination and leaves its content as it was; Replace then
    // overwrites it.
    EXPECT_FALSE(app::CopyFile(path("quelle"), path("alt"), app::ExistingDestination::Keep));
    EXPECT_EQ(read("alt"), "bisher");
    EXPECT_TRUE(app::CopyFile(path("quelle"), path("alt"), app::ExistingDestination::Replace));
    EXPECT_EQ(read("alt"), content);
}

TEST_F(CopyFileTest, FailsWithoutLeavingAFile)
{
    // A missing source fails under both policies, and no destination file is created.
    EXPECT_FALSE(app::CopyFile(path("fehlt"), path("ziel")));
    EXPECT_FALSE(app::CopyFile(path("fehlt"), path("ziel"), app::ExistingDestination::Keep));
    EXPECT_FALSE(QFile::exists(path("ziel")));
    write("quelle", "x");
    // A destination whose folders do not exist fails as well.
    EXPECT_FALSE(app::CopyFile(path("quelle"), path("kein/ordner/ziel")));
}

}  // namespace
