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

    // The folder a tree shows selected; empty when it shows none.
    static QString selectedFolder(const QTreeView* view)
    {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        auto* model = qobject_cast<const QFileSystemModel*>(view->model());
        return rows.size() == 1 ? QDir::cleanPath(model->filePath(rows.first())) : QString();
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
// trees read their folders again: after every change of a tree's rows (the bookkeeper may look or
// press "OK" between any two events) a folder it shows selected is the one the profile saves; once
// the trees have read the folders as they now are, each shows its chosen folder selected and the
// profile saves it; and a folder gone is neither shown selected nor saved.
TEST_F(ExchangeWidgetTest, AFolderShownSelectedIsTheOneSavedAfterTheTreesReadTheirFoldersAgain)
{
    QTemporaryDir folders;
    const QString root = QDir::cleanPath(folders.path());
    for (const char* name : {"a_andere", "b_daten", "c_andere", "d_sicherung", "e_andere"})
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    dialog.resize(900, 600);
    dialog.show();
    struct Tree {
        const char* name;
        const QString& saved;
        QString chosen;
        QTreeView* view = nullptr;
        QFileSystemModel* model = nullptr;
    };
    Tree trees[] = {{"tvSource", exchange().Backup().tvSource, root + QStringLiteral("/b_daten")},
                    {"tvDestination", exchange().Backup().tvDestination, root + QStringLiteral("/d_sicherung")}};
    const auto selected = [](const Tree& tree) { return selectedFolder(tree.view); };
    for (Tree& tree : trees) {
        tree.view = dialog.findChild<QTreeView*>(QString::fromLatin1(tree.name));
        ASSERT_NE(tree.view, nullptr) << tree.name;
        tree.model = qobject_cast<QFileSystemModel*>(tree.view->model());
        const QModelIndex parent = tree.model->index(root);
        for (QModelIndex p = parent; p.isValid(); p = p.parent())
            tree.view->expand(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree.model->rowCount(parent) == 5; }, 10000)) << tree.name;
        // The bookkeeper scrolls to the folder (the tree stays where they put it) and clicks it.
        QWheelEvent wheel(QPointF(10, 10), tree.view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree.view->viewport(), &wheel);
        const QModelIndex index = tree.model->index(tree.chosen);
        tree.view->scrollTo(index);
        QTest::mouseClick(tree.view->viewport(), Qt::LeftButton, {}, tree.view->visualRect(index).center());
        ASSERT_EQ(selected(tree), tree.chosen) << tree.name;
    }
    // Checked after the tree's own handling of each change, before any other event.
    QObject watch;
    for (const Tree& tree : trees) {
        const auto shownIsSaved = [&tree, &selected] {
            const QString shown = selected(tree);
            if (!shown.isEmpty() && shown != tree.saved)
                ADD_FAILURE() << tree.name << " shows " << shown.toStdString() << " selected but saves \""
                              << tree.saved.toStdString() << '"';
        };
        QObject::connect(tree.model, &QAbstractItemModel::rowsInserted, &watch, shownIsSaved);
        QObject::connect(tree.model, &QAbstractItemModel::rowsRemoved, &watch, shownIsSaved);
        QObject::connect(tree.model, &QAbstractItemModel::layoutChanged, &watch, shownIsSaved);
        QObject::connect(tree.model, &QAbstractItemModel::modelReset, &watch, shownIsSaved);
    }
    // Until both trees have read the folders as they are now. Each step below leaves other folders
    // than the step before, so a tree showing them has read them again.
    const auto readAgain = [&] {
        const QStringList onDisk = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        const auto shows = [&](const Tree& tree) {
            const QModelIndex parent = tree.model->index(root);
            QStringList names;
            for (int row = 0; row < tree.model->rowCount(parent); ++row)
                names << tree.model->fileName(tree.model->index(row, 0, parent));
            names.sort();
            return names == onDisk;
        };
        return QTest::qWaitFor([&] { return shows(trees[0]) && shows(trees[1]); }, 10000);
    };
    const auto expectShownAsSaved = [&](const QString& source, const QString& destination) {
        EXPECT_EQ(selected(trees[0]).toStdString(), source.toStdString());
        EXPECT_EQ(selected(trees[1]).toStdString(), destination.toStdString());
        EXPECT_EQ(trees[0].saved.toStdString(), source.toStdString());
        EXPECT_EQ(trees[1].saved.toStdString(), destination.toStdString());
    };
    expectShownAsSaved(trees[0].chosen, trees[1].chosen);
    // Folders made and removed beside them, and the chosen ones made anew, again and again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const char* name : {"a_andere", "c_andere", "b_daten", "d_sicherung"})
            ASSERT_TRUE(QDir(root).rmdir(QString::fromLatin1(name)));
        for (const char* name : {"a_neu", "b_daten", "c_neu", "d_sicherung"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        ASSERT_TRUE(readAgain());
        expectShownAsSaved(trees[0].chosen, trees[1].chosen);
        for (const char* name : {"a_neu", "c_neu"})
            ASSERT_TRUE(QDir(root).rmdir(QString::fromLatin1(name)));
        for (const char* name : {"a_andere", "c_andere"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        ASSERT_TRUE(readAgain());
        expectShownAsSaved(trees[0].chosen, trees[1].chosen);
    }
    exchange().Backup().eSave = QStringLiteral("Garten");
    exchange().Backup().ePassword = QStringLiteral("pw");
    exchange().Backup().bOKClick();
    EXPECT_FALSE(exchange().Backup().ExitDlg) << book.prompts().lastMessage().toStdString();
    EXPECT_EQ(exchange().Backup().SourcePath.toStdString(), trees[0].chosen.toStdString());

    // The destination removed for good: nothing is shown selected there, and "OK" asks for it.
    ASSERT_TRUE(QDir(root).rmdir(QStringLiteral("d_sicherung")));
    ASSERT_TRUE(readAgain());
    expectShownAsSaved(trees[0].chosen, QString());
    exchange().Backup().bOKClick();
    EXPECT_EQ(book.prompts().lastMessage(), exchange::TBackup::NoFoldersMessage);
}

// A saved profile chosen after another whose folders the trees show, its archive folder gone
// meanwhile: that tree shows none selected (not the other profile's), and "OK" asks for it.
TEST_F(ExchangeWidgetTest, AProfilesFolderGoneIsNeitherShownSelectedNorSaved)
{
    QTemporaryDir folders;
    const QString source = QDir::cleanPath(folders.filePath(QStringLiteral("daten")));
    const QString destination = QDir::cleanPath(folders.filePath(QStringLiteral("sicherung")));
    ASSERT_TRUE(QDir().mkpath(source) && QDir().mkpath(destination));
    for (const auto& [name, archiveFolder] : {std::pair{"Firma", destination},
                                              std::pair{"Alt", folders.filePath(QStringLiteral("usb"))}}) {
        platform::db::Statement profile(
            book.connection(), QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) values (:B, :S, :D)"));
        profile.setString(QStringLiteral("B"), QString::fromLatin1(name)).setString(QStringLiteral("S"), source);
        profile.setString(QStringLiteral("D"), archiveFolder).execute();
    }
    exchange::BackupDialog dialog(exchange().Backup(), nullptr);
    dialog.show();
    auto* saved = dialog.findChild<QComboBox*>(QStringLiteral("cbSaved"));
    auto* sourceTree = dialog.findChild<QTreeView*>(QStringLiteral("tvSource"));
    auto* destinationTree = dialog.findChild<QTreeView*>(QStringLiteral("tvDestination"));
    saved->setCurrentIndex(saved->findText(QStringLiteral("Firma")));
    ASSERT_EQ(selectedFolder(destinationTree).toStdString(), destination.toStdString());

    saved->setCurrentIndex(saved->findText(QStringLiteral("Alt")));
    EXPECT_EQ(selectedFolder(sourceTree).toStdString(), source.toStdString());
    EXPECT_EQ(exchange().Backup().tvSource.toStdString(), source.toStdString());
    EXPECT_EQ(selectedFolder(destinationTree).toStdString(), "");
    EXPECT_EQ(exchange().Backup().tvDestination.toStdString(), "");
    exchange().Backup().ePassword = QStringLiteral("pw");
    exchange().Backup().bOKClick();
    EXPECT_TRUE(exchange().Backup().ExitDlg);
    EXPECT_EQ(book.prompts().lastMessage().toStdString(), exchange::TBackup::NoFoldersMessage.toStdString());
}

TEST_F(ExchangeWidgetTest, RestoreShowsAnEmptyMaskedPassword)
{
    exchange().Restore().ePassword = QStringLiteral("vom letzten Mal");
    exchange::RestoreDialog dialog(exchange().Restore(), nullptr);
    expectMaskedAndEmpty(dialog);
}

}  // namespace
