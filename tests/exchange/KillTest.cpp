// A backup or restore killed in the middle (SIGKILL of a child process) leaves the source, the
// earlier archive and the restore folder as they were; the next backup or restore clears what the
// killed one left.

#include "ArchiveFiles.h"

#include "exchange/RestoreRun.h"
#include "platform/archive/Archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace exchangetest;

const QString kPassword = QStringLiteral("Kill-Test");
constexpr int kFiles = 3;
constexpr qsizetype kFileSize = 24 * 1024 * 1024;

QByteArray hashOf(const QString& path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// Files that deflate poorly, so the work lasts long enough to be interrupted.
void writeNoise(const QString& path, quint32 seed)
{
    QByteArray bytes(kFileSize, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    writeFile(path, bytes);
}

// The child with the password on its standard input.
void startChild(QProcess& child, const QStringList& args)
{
    child.start(QStringLiteral(EXCHANGE_KILL_CHILD), args);
    ASSERT_TRUE(child.waitForStarted());
    child.write((kPassword + QLatin1Char('\n')).toUtf8());
    child.closeWriteChannel();
    child.waitForBytesWritten();
}

// Starts the child, which halts at its first step of progress and says so, and kills it once it has
// halted and `started` holds; fails after three minutes (a loaded machine starts the child slowly;
// the limit only keeps a broken child from hanging the test).
void killWhen(QProcess& child, const QStringList& args, const std::function<bool()>& started)
{
    startChild(child, args + QStringList{QStringLiteral("halt")});
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    while (!said.contains("halted") || !started()) {
        child.waitForReadyRead(5);
        said += child.readAllStandardOutput();
        ASSERT_EQ(child.state(), QProcess::Running) << said.toStdString();
        ASSERT_LT(timer.elapsed(), 180000);
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

bool hasEntryStartingWith(const QString& folder, const QString& prefix)
{
    for (const QString& name : namesIn(folder))
        if (name.startsWith(prefix))
            return true;
    return false;
}

TEST(KillTest, AKilledBackupLeavesSourceAndEarlierArchiveIntact)
{
    QTemporaryDir source;
    QTemporaryDir destination;
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        names << QStringLiteral("Daten%1.bin").arg(i);
        writeNoise(QDir(source.path()).filePath(names.back()), 7 + i);
    }
    const QString archive = QDir(destination.path()).filePath(QStringLiteral("Firma.fxc"));
    writeFile(QDir(destination.path()).filePath(QStringLiteral("alt.txt")), "frühere Sicherung");
    platform::archive::pack(archive, kPassword, {{QStringLiteral("alt.txt"), QDir(destination.path()).filePath(QStringLiteral("alt.txt"))}});
    const QByteArray archiveBefore = hashOf(archive);
    std::vector<QByteArray> sourceBefore;
    for (const QString& name : names)
        sourceBefore.push_back(hashOf(QDir(source.path()).filePath(name)));

    QProcess child;
    killWhen(child, {QStringLiteral("backup"), source.path(), destination.path()},
             [&] { return hasEntryStartingWith(destination.path(), QStringLiteral("Firma.fxc.")); });

    EXPECT_EQ(hashOf(archive), archiveBefore);
    EXPECT_NO_THROW(platform::archive::verify(archive, kPassword));
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(hashOf(QDir(source.path()).filePath(names[i])), sourceBefore[static_cast<std::size_t>(i)]);

    // The next backup of the same name removes the temporary archive the killed one left; another
    // archive's temporary file and a file that only looks alike stay.
    ASSERT_TRUE(hasEntryStartingWith(destination.path(), QStringLiteral("Firma.fxc.")));
    const QStringList others{QStringLiteral("Andere.fxc.Ab12Cd"), QStringLiteral("Firma.fxc.alt")};
    for (const QString& name : others)
        writeFile(QDir(destination.path()).filePath(name), "bleibt");
    QProcess again;
    startChild(again, {QStringLiteral("backup"), source.path(), destination.path()});
    ASSERT_TRUE(again.waitForFinished(120000));
    EXPECT_TRUE(again.readAllStandardOutput().contains("Backup wurde ausgeführt!"));
    QStringList expected = others + QStringList{QStringLiteral("Firma.fxc"), QStringLiteral("alt.txt")};
    expected.sort();
    EXPECT_EQ(namesIn(destination.path()), expected);
    EXPECT_NO_THROW(platform::archive::verify(archive, kPassword));
}

TEST(KillTest, AKilledRestoreReplacesNothingAndTheNextOneClearsItsLeftovers)
{
    QTemporaryDir work;
    QTemporaryDir target;
    std::vector<platform::archive::FileToPack> files;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("Daten%1.bin").arg(i);
        writeNoise(QDir(work.path()).filePath(name), 11 + i);
        writeFile(QDir(target.path()).filePath(name), "alte Fassung");
        files.push_back({name, QDir(work.path()).filePath(name)});
    }
    const QString archive = QDir(work.path()).filePath(QStringLiteral("Firma.fxc"));
    platform::archive::pack(archive, kPassword, files);

    QProcess child;
    const QString prefix = exchange::RestoreRun::WorkFolderPrefix;
    killWhen(child, {QStringLiteral("restore"), archive, target.path()}, [&] {
        for (const QString& name : namesIn(target.path()))
            if (name.startsWith(prefix) && !namesIn(QDir(target.path()).filePath(name)).isEmpty())
                return true;
        return false;
    });

    for (const platform::archive::FileToPack& file : files)
        EXPECT_EQ(readFile(QDir(target.path()).filePath(file.name)), "alte Fassung");

    QProcess again;
    startChild(again, {QStringLiteral("restore"), archive, target.path()});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_TRUE(again.readAllStandardOutput().contains("Restore wurde ausgeführt!"));
    EXPECT_FALSE(hasEntryStartingWith(target.path(), prefix));
    for (const platform::archive::FileToPack& file : files)
        EXPECT_EQ(hashOf(QDir(target.path()).filePath(file.name)), hashOf(file.path));
}

}  // namespace
