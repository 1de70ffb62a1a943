/*
 * Checks that ProgramFolder builds file paths inside its own folder. It also checks that
 * restoreCurrentDirectory switches the working directory back to that folder, returning true, only
 * when the current directory has no A.ico. When the current directory holds one, it stays current
 * and false comes back.
 */
#include "platform/core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::ProgramFolder;

TEST(ProgramFolder, RuleMovesBackOnlyWhenAIcoIsMissing)
{
    const QString saved = QDir::currentPath();
    QTemporaryDir programDir;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(programDir.isValid() && elsewhere.isValid());
    QFile icon(QDir(programDir.path()).filePath("A.ico"));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();

    const ProgramFolder folder(programDir.path());
    EXPECT_EQ(folder.filePath("CS_BDB.FDB"), QDir(programDir.path()).filePath("CS_BDB.FDB"));

    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_TRUE(folder.restoreCurrentDirectory());
    // Canonical paths are compared so that symbolic links in the temporary directories can't make
    // the same folder look different.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(programDir.path()).canonicalPath());

    // A folder that has its own A.ico is left as it is.
    QFile otherIcon(QDir(elsewhere.path()).filePath("A.ico"));
    ASSERT_TRUE(otherIcon.open(QIODevice::WriteOnly));
    otherIcon.close();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_FALSE(folder.restoreCurrentDirectory());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(elsewhere.path()).canonicalPath());

    QDir::setCurrent(saved);
}
