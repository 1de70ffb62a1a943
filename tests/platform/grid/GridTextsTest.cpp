/*
 * Checks the localised grid texts. The shipped file must hold one key per GridText in group 1031,
 * with texts equal to the built-in ones. A file may override single texts, while missing keys and
 * a missing file fall back to the built-ins. Qt's own captions must come out in German once the
 * translations are installed.
 */
#include "GridTestData.h"

#include "platform/grid/GridTexts.h"
#include "platform/grid/QtTranslations.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::grid;

namespace {

// The count is the last enumerator plus one, which holds only while DeleteRecordQuestion stays
// last and the values run from zero without gaps.
constexpr int kTextCount = static_cast<int>(GridText::DeleteRecordQuestion) + 1;

TEST(GridTextsTest, ShippedLocalisationFileHoldsEveryTextOfTheGrid)
{
    const QString path = QDir(testsupport::programDir()).filePath(GridTexts::kFileName);
    ASSERT_TRUE(QFile::exists(path));
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("1031");
    EXPECT_EQ(file.childKeys().size(), kTextCount);

    const GridTexts shipped = GridTexts::fromFile(path);
    const GridTexts builtIn;
    for (int i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<GridText>(i);
        EXPECT_TRUE(file.contains(GridTexts::fileKey(id))) << GridTexts::fileKey(id).toStdString();
        EXPECT_EQ(shipped.text(id), builtIn.text(id)) << GridTexts::fileKey(id).toStdString();
    }
    EXPECT_EQ(shipped.text(GridText::Footer), "Fusszeile");
}

TEST(GridTextsTest, FileChangesTextsAndMissingKeysKeepTheBuiltInOnes)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(GridTexts::kFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The escaped bytes are the UTF-8 form of the expected "Fußzeile", so reading must decode
    // UTF-8.
    file.write("[1031]\nHeaderMenu.Footer=Fu\xc3\x9fzeile\nFilterRow.Hint=Filter, bitte\n");
    file.close();

    const GridTexts texts = GridTexts::fromFile(path);
    EXPECT_EQ(texts.text(GridText::Footer), QString::fromUtf8("Fußzeile"));
    EXPECT_EQ(texts.text(GridText::FilterRowHint), "Filter, bitte");
    EXPECT_EQ(texts.text(GridText::ColumnChooser), "Spaltenauswahl");
    // A file that does not exist yields the built-in texts unchanged.
    EXPECT_EQ(GridTexts::fromFile(QDir(folder.path()).filePath("fehlt.ini")).text(GridText::Footer), "Fusszeile");
}

TEST(QtTranslationsTest, QtsOwnDialogsSpeakGerman)
{
    ASSERT_TRUE(installGermanQtTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

}  // namespace
