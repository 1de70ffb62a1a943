// The windows "Import", "Backup" and "Restore" over their logic: what is enabled when they open,
// password fields that are masked and empty at every showing, and folder trees that open at the
// program folder.

#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TImport.h"
#include "exchange/TRestore.h"
#include "exchange/ui/BackupDialog.h"
#include "exchange/ui/ImportDialog.h"
#include "exchange/ui/RestoreDialog.h"
#include "platform/db/Statement.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class ExchangeWidgetTest : public ::testing::Test {
protected:
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    exchange::DataExchange& exchange() { return book.session().Exchange(); }

    static void expectMaskedAndEmpty(QWidget& dialog)
    {
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("ePassword"));
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(password->text().isEmpty());
    }
};

TEST_F(ExchangeWidgetTest, ImportOffersItsTablesOnlyOnceASourceIsOpen)
{
    exchange::ImportDialog dialog(exchange().Import(), nullptr);
    auto* tables = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    ASSERT_NE(tables, nullptr);
    EXPECT_FALSE(tables->isEnabled());
    EXPECT_EQ(tables->count(), 25);
    EXPECT_EQ(tables->itemText(0), QStringLiteral("AnlageObjekte"));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cxButton2"))->isEnabled());
}

TEST_F(ExchangeWidgetTest, BackupShowsItsProfilesAnEmptyMaskedPasswordAndTheNameAsTyped)
{
    book.execute(QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Monat', '/a', '/b')"));
    exchange().Backup().ePassword = QStringLiteral("vom letzten Mal");
    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    expectMaskedAndEmpty(dialog);
    auto* saved = dialog.findChild<QComboBox*>(QStringLiteral("cbSaved"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->findText(QStringLiteral("Monat")), 0);
    // A profile's name is no secret: it shows as typed.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("eSave"));
    QTest::keyClicks(name, QStringLiteral("Firma 2025"));
    EXPECT_EQ(name->displayText(), QStringLiteral("Firma 2025"));
    EXPECT_EQ(exchange().Backup().eSave, QStringLiteral("Firma 2025"));
}

// Both windows open their trees at the program folder, which is current but not yet chosen.
TEST_F(ExchangeWidgetTest, FolderTreesStartAtTheProgramFolder)
{
    const QString programFolder = QDir::cleanPath(book.session().programFolder().actDir());
    const auto expectStartsThere = [&](QWidget& dialog, const char* tree, const QString& chosen) {
        auto* view = dialog.findChild<QTreeView*>(QString::fromLatin1(tree));
        ASSERT_NE(view, nullptr) << tree;
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(QDir::cleanPath(model->filePath(view->currentIndex())), programFolder) << tree;
        EXPECT_TRUE(view->isExpanded(view->currentIndex().parent())) << tree;
        EXPECT_TRUE(chosen.isEmpty()) << tree;
    };
    exchange::BackupDialog backup(exchange().Backup(), nullptr);
    // Shown, the tree scrolls the folder into view as the folders around it are read.
    backup.resize(900, 600);
    backup.show();
    auto* shown = backup.findChild<QTreeView*>(QStringLiteral("tvSource"));
    EXPECT_TRUE(QTest::qWaitFor([shown] {
        return shown->viewport()->rect().contains(shown->visualRect(shown->currentIndex()));
    }, 10000));
    expectStartsThere(backup, "tvSource", exchange().Backup().tvSource);
    expectStartsThere(backup, "tvDestination", exchange().Backup().tvDestination);
    exchange::RestoreDialog restore(exchange().Restore(), nullptr);
    expectStartsThere(restore, "tvSource", exchange().Restore().tvSource);
    expectStartsThere(restore, "tvDestination", exchange().Restore().tvDestination);
}

// A saved profile's name typed again under "Neu" takes that profile: both trees show its folders,
// as choosing it under "Gespeichert" does, and the backup goes where they show.
TEST_F(ExchangeWidgetTest, ASavedNameTypedAgainShowsItsFoldersInTheTrees)
{
    QTemporaryDir folders;
    const QString source = QDir::cleanPath(folders.filePath(QStringLiteral("daten")));
    const QString destination = QDir::cleanPath(folders.filePath(QStringLiteral("sicherung")));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(destination));
    platform::db::Statement profile(book.connection(),
                                    QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Firma', :S, :D)"));
    profile.setString(QStringLiteral("S"), source).setString(QStringLiteral("D"), destination).execute();

    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("eSave"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Firma"));
    for (const auto& [tree, folder] : {std::pair{"tvSource", source}, std::pair{"tvDestination", destination}}) {
        auto* view = dialog.findChild<QTreeView*>(QString::fromLatin1(tree));
        ASSERT_NE(view, nullptr) << tree;
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        EXPECT_EQ(QDir::cleanPath(model->filePath(view->currentIndex())).toStdString(), folder.toStdString()) << tree;
    }
    exchange().Backup().ePassword = QStringLiteral("pw");
    exchange().Backup().bOKClick();
    EXPECT_FALSE(exchange().Backup().ExitDlg) << book.prompts().lastMessage().toStdString();
    EXPECT_EQ(exchange().Backup().SourcePath.toStdString(), source.toStdString());
    EXPECT_EQ(exchange().Backup().BackupPath.toStdString(), destination.toStdString());
}

// A saved profile chosen under "Gespeichert": both trees select its folders, deep down, and keep
// them in view as the folders around them are read, not the root "/" at the top; so again at the
// next backup, which opens with the profile's folders.
TEST_F(ExchangeWidgetTest, ASavedProfilesFoldersAreScrolledIntoView)
{
    QTemporaryDir folders;
    const QString deep = QStringLiteral("kunden/2025/firma/buchhaltung/jahr");
    const QString source = QDir::cleanPath(folders.filePath(deep + QStringLiteral("/daten")));
    const QString destination = QDir::cleanPath(folders.filePath(deep + QStringLiteral("/sicherung")));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(destination));
    platform::db::Statement profile(book.connection(),
                                    QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values ('Firma', :S, :D)"));
    profile.setString(QStringLiteral("S"), source).setString(QStringLiteral("D"), destination).execute();
    const auto expectInView = [&](QWidget& dialog) {
        for (const auto& [tree, folder] : {std::pair{"tvSource", source}, std::pair{"tvDestination", destination}}) {
            auto* view = dialog.findChild<QTreeView*>(QString::fromLatin1(tree));
            ASSERT_NE(view, nullptr) << tree;
            auto* model = qobject_cast<QFileSystemModel*>(view->model());
            EXPECT_EQ(QDir::cleanPath(model->filePath(view->currentIndex())).toStdString(), folder.toStdString()) << tree;
            const auto inView = [view] { return view->viewport()->rect().contains(view->visualRect(view->currentIndex())); };
            EXPECT_TRUE(QTest::qWaitFor(inView, 10000)) << tree;
            // ... and stays there while the last folders come in.
            QTest::qWait(300);
            EXPECT_TRUE(inView()) << tree;
        }
    };
    {
        exchange::BackupDialog dialog(exchange().Backup(), nullptr);
        dialog.resize(900, 600);
        dialog.show();
        auto* saved = dialog.findChild<QComboBox*>(QStringLiteral("cbSaved"));
        ASSERT_NE(saved, nullptr);
        saved->setCurrentIndex(saved->findText(QStringLiteral("Firma")));
        expectInView(dialog);
    }
    exchange::BackupDialog next(exchange().Backup(), nullptr);
    next.resize(900, 600);
    next.show();
    expectInView(next);
}

// Both trees show a folder selected, chosen by a click, while other programs make and remove
// folders beside it, the chosen ones among them (a build making its program folder anew), and the
// trees read their folders again: the folder shown selected is always the one the profile saves,
// in each tree, and a folder gone is neither shown selected nor saved.
TEST_F(ExchangeWidgetTest, AFolderShownSelectedIsTheOneSavedAfterTheTreesReadTheirFoldersAgain)
{
    QTemporaryDir folders;
    const QString root = QDir::cleanPath(folders.path());
    for (const char* name : {"a_andere", "b_daten", "c_andere", "d_sicherung", "e_andere"})
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    dialog.resize(900, 600);
    dialog.show();
    const auto selected = [](QTreeView* view) {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        return rows.size() == 1 ? QDir::cleanPath(model->filePath(rows.first())) : QString();
    };
    const std::pair<const char*, QString> trees[] = {{"tvSource", root + QStringLiteral("/b_daten")},
                                                     {"tvDestination", root + QStringLiteral("/d_sicherung")}};
    for (const auto& [name, folder] : trees) {
        auto* view = dialog.findChild<QTreeView*>(QString::fromLatin1(name));
        auto* model = qobject_cast<QFileSystemModel*>(view->model());
        const QModelIndex parent = model->index(root);
        for (QModelIndex p = parent; p.isValid(); p = p.parent())
            view->expand(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == 5; }, 10000)) << name;
        // The bookkeeper scrolls to the folder (the tree stays where they put it) and clicks it.
        QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        const QModelIndex index = model->index(folder);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        ASSERT_EQ(selected(view), folder) << name;
    }
    const auto expectShownAsSaved = [&](const QString& source, const QString& destination) {
        const auto& [sourceTree, sourceFolder] = trees[0];
        const auto& [destinationTree, destinationFolder] = trees[1];
        EXPECT_EQ(selected(dialog.findChild<QTreeView*>(QString::fromLatin1(sourceTree))).toStdString(), source.toStdString());
        EXPECT_EQ(selected(dialog.findChild<QTreeView*>(QString::fromLatin1(destinationTree))).toStdString(),
                  destination.toStdString());
        EXPECT_EQ(exchange().Backup().tvSource.toStdString(), source.toStdString());
        EXPECT_EQ(exchange().Backup().tvDestination.toStdString(), destination.toStdString());
    };
    expectShownAsSaved(trees[0].second, trees[1].second);
    // Folders made and removed beside them, and the chosen ones made anew, again and again.
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"a_andere", "c_andere", "b_daten", "d_sicherung"})
            ASSERT_TRUE(QDir(root).rmdir(QString::fromLatin1(name)));
        for (const char* name : {"a_neu", "b_daten", "c_neu", "d_sicherung"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        QTest::qWait(500);
        for (const char* name : {"a_neu", "c_neu"})
            ASSERT_TRUE(QDir(root).rmdir(QString::fromLatin1(name)));
        for (const char* name : {"a_andere", "c_andere"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        QTest::qWait(500);
        SCOPED_TRACE(round);
        expectShownAsSaved(trees[0].second, trees[1].second);
    }
    exchange().Backup().eSave = QStringLiteral("Garten");
    exchange().Backup().ePassword = QStringLiteral("pw");
    exchange().Backup().bOKClick();
    EXPECT_FALSE(exchange().Backup().ExitDlg) << book.prompts().lastMessage().toStdString();
    EXPECT_EQ(exchange().Backup().SourcePath.toStdString(), trees[0].second.toStdString());

    // The destination removed for good: nothing is shown selected there, and "OK" asks for it.
    ASSERT_TRUE(QDir(root).rmdir(QStringLiteral("d_sicherung")));
    auto* destination = dialog.findChild<QTreeView*>(QString::fromLatin1(trees[1].first));
    auto* model = qobject_cast<QFileSystemModel*>(destination->model());
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(root)) == 4; }, 10000));
    QTest::qWait(50);
    expectShownAsSaved(trees[0].second, QString());
    exchange().Backup().bOKClick();
    EXPECT_EQ(book.prompts().lastMessage(), exchange::TBackup::NoFoldersMessage);
}

TEST_F(ExchangeWidgetTest, RestoreShowsAnEmptyMaskedPassword)
{
    exchange().Restore().ePassword = QStringLiteral("vom letzten Mal");
    exchange::RestoreDialog dialog(exchange().Restore(), nullptr);
    expectMaskedAndEmpty(dialog);
}

}  // namespace
