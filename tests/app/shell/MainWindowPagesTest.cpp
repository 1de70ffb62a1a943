// The main window as a bookkeeper uses it: an opened bookkeeping shows its journal, "Stapel buchen"
// brings the journal to the front with what was posted, the batch window closed by its close box
// gives "Buchung erfassen" back, and the journal shows another user's postings once the window is
// at the front again.

#include "support/BookkeepingFile.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "app/ui/MainWindow.h"
#include "journal/BatchPosting.h"
#include "journal/TBookingStapel.h"
#include "journal/ui/JournalListPage.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using app::MenuEntry;

class MainWindowPagesTest : public ::testing::Test {
protected:
    MainWindowPagesTest()
    {
        testsupport::writeBookkeepingFile(path, testsupport::SettingsRow());
        shell.form().FormCreate();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        shell.prompts.expectOpenFile(path);
        window.action(MenuEntry::ffnen1)->trigger();
    }

    QString shownPage() const { return window.findChild<QStackedWidget*>()->currentWidget()->objectName(); }

    QWidget* batchWindow() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("BookingStapel"))
                return widget;
        return nullptr;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Muster AG.fdb"));
    testsupport::TestSession shell;
    app::MainWindow window{*shell.session};
};

TEST_F(MainWindowPagesTest, AnOpenedBookkeepingShowsItsJournal)
{
    ASSERT_TRUE(shell.state().BH_Opened);
    EXPECT_EQ(shownPage(), QStringLiteral("TopBuchungen"));
    EXPECT_EQ(shell.form().ActivePage, app::TForm1::Page::TopBuchungen);
}

TEST_F(MainWindowPagesTest, StapelBuchenShowsTheJournal)
{
    window.action(MenuEntry::Bilanz1)->trigger();
    ASSERT_EQ(shownPage(), QStringLiteral("Bilanz"));
    shell.session->Batch().bBookingOutClick();
    EXPECT_EQ(shownPage(), QStringLiteral("TopBuchungen"));
}

// On a report page the status bar offers "Buchungen erfassen=Strg+E": Ctrl+E shows the journal with
// the batch window in front, and the toolbar presses "Buchungen" alone. Again with the window open,
// it keeps what is being entered.
TEST_F(MainWindowPagesTest, CtrlEOnAReportPageEntersBookingsAsTheStatusBarSays)
{
    const auto pressedButtons = [this] {
        QStringList pressed;
        for (const app::MenuEntryRow& row : app::menuTable())
            if (row.place == app::Place::ToolBar && window.action(row.entry)->isChecked())
                pressed << QString::fromLatin1(row.name);
        return pressed;
    };
    for (const MenuEntry report : {MenuEntry::Bilanz1, MenuEntry::Erfolgsrechnung1}) {
        SCOPED_TRACE(app::menuRow(report).name);
        window.action(report)->trigger();
        ASSERT_NE(shownPage(), QStringLiteral("TopBuchungen"));
        EXPECT_TRUE(shell.form().statusHints().contains(QStringLiteral("Buchungen erfassen=Strg+E")))
            << shell.form().statusHints().join(" | ").toStdString();
        EXPECT_EQ(pressedButtons().size(), 1);

        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(shownPage(), QStringLiteral("TopBuchungen"));
        QWidget* batch = batchWindow();
        ASSERT_TRUE(batch && batch->isVisible());
        EXPECT_EQ(pressedButtons(), QStringList{QStringLiteral("sbBuchung")});

        shell.session->BookingStapel().eBeleg_Nr = QStringLiteral("R-77");
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitForWindowActive(batch));
        EXPECT_EQ(shell.session->BookingStapel().eBeleg_Nr, QStringLiteral("R-77"));
        batch->close();
    }
}

// "ER" clicked, the mouse resting on it, then Ctrl+E: with the batch window in front the toolbar
// lights up "Buchungen" alone, the button of the page shown; back at the main window the button
// under the mouse is lit again once the mouse moves on it.
TEST_F(MainWindowPagesTest, WithTheBatchWindowInFrontOnlyThePagesButtonIsLit)
{
    window.resize(1366, 700);   // the whole toolbar shown, none of it in its extension menu
    auto* bar = window.findChild<QToolBar*>();
    auto* er = qobject_cast<QToolButton*>(bar->widgetForAction(window.action(MenuEntry::sbGuV)));
    ASSERT_TRUE(er);
    ASSERT_TRUE(QTest::qWaitFor([er] { return er->isVisible(); }));
    const auto looks = [er](bool mouseOnIt) {
        er->setAttribute(Qt::WA_UnderMouse, mouseOnIt);
        return er->grab().toImage();
    };
    er->click();
    ASSERT_EQ(shownPage(), QStringLiteral("Erfolgsrechnung"));
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QWidget* batch = batchWindow();
    ASSERT_TRUE(batch && QTest::qWaitFor([batch] { return QApplication::activeWindow() == batch; }));
    EXPECT_FALSE(er->isChecked());
    EXPECT_EQ(looks(true), looks(false)) << "lit beside the button of the page shown";

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }));
    QTest::mouseMove(er, er->rect().center() + QPoint(1, 1));
    EXPECT_NE(looks(true), looks(false)) << "the mouse on a button of the window in front";
    batch->close();
}

// "Debitoren" clicked, its window used, then "Auswertungen › Bilanz" from the main window's menu:
// the mouse Qt last saw on "Debitoren" lights it no more beside "Bilanz", the button of the page
// shown, until the mouse moves on it again.
TEST_F(MainWindowPagesTest, BackFromAWorkingWindowOnlyThePagesButtonIsLit)
{
    window.resize(1366, 700);
    auto* bar = window.findChild<QToolBar*>();
    auto* debitoren = qobject_cast<QToolButton*>(bar->widgetForAction(window.action(MenuEntry::sbDebitoren)));
    auto* bilanz = qobject_cast<QToolButton*>(bar->widgetForAction(window.action(MenuEntry::sbBilanz)));
    ASSERT_TRUE(debitoren && bilanz);
    ASSERT_TRUE(QTest::qWaitFor([debitoren] { return debitoren->isVisible(); }));
    const auto looks = [debitoren](bool mouseOnIt) {
        debitoren->setAttribute(Qt::WA_UnderMouse, mouseOnIt);
        return debitoren->grab().toImage();
    };
    QTest::mouseMove(debitoren);
    QTest::mouseClick(debitoren, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() && QApplication::activeWindow() != &window; }));
    QWidget* debtors = QApplication::activeWindow();

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }));
    window.action(MenuEntry::Bilanz1)->trigger();
    ASSERT_EQ(shownPage(), QStringLiteral("Bilanz"));
    EXPECT_TRUE(bilanz->isChecked());
    EXPECT_FALSE(debitoren->isChecked());
    EXPECT_EQ(looks(true), looks(false)) << "lit beside the button of the page shown";

    QTest::mouseMove(debitoren, debitoren->rect().center() + QPoint(1, 1));
    EXPECT_NE(looks(true), looks(false)) << "the mouse moved on it";
    debtors->close();
}

TEST_F(MainWindowPagesTest, BuchungErfassenIsBackAfterTheBatchWindowIsClosedByItsCloseBox)
{
    window.action(MenuEntry::mBuchungErfassen)->trigger();
    QWidget* batch = batchWindow();
    ASSERT_TRUE(batch && batch->isVisible());
    batch->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(batch));
    EXPECT_FALSE(window.action(MenuEntry::mBuchungErfassen)->isEnabled());

    batch->close();  // as the close box does
    QApplication::processEvents();
    EXPECT_TRUE(window.action(MenuEntry::mBuchungErfassen)->isEnabled());
    auto* button = window.findChild<QPushButton*>(QStringLiteral("b1Buchung"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "the journal page's button";
    button->click();
    EXPECT_TRUE(batchWindow()->isVisible()) << "the batch window opens again";
    batchWindow()->close();
}

TEST_F(MainWindowPagesTest, TheJournalFollowsAnotherUsersPostingsWhenTheWindowComesToTheFront)
{
    auto* page = window.findChild<journal::JournalListPage*>();
    ASSERT_NE(page, nullptr);
    platform::grid::MasterDetailGrid* journal = &page->grid();
    const int before = journal->master().displayedRowCount();

    // Another user posts while this one works in another window.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    {
        platform::db::Connection other;
        other.attach(testsupport::embeddedParams(path));
        other.execute(QStringLiteral("insert into Buchung (Buchung_Nr, Beleg_Nr, Text1, BelegDatum, BasisBetrag) "
                                     "values (gen_id(GEN_BUCHUNG_NR, 1), '7', 'Miete März', '2025-03-01', 1500)"));
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    EXPECT_EQ(journal->master().displayedRowCount(), before + 1);
}

// The status bar is one line and names only keys that act; the toolbar button of the page shown
// stays pressed, that of the balance sheet once Ctrl+B has shown it.
TEST_F(MainWindowPagesTest, TheStatusBarIsOneLineOfKeysThatActAndThePagesButtonIsPressed)
{
    auto* status = window.findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_NE(status, nullptr);
    const auto checkStatus = [&] {
        QApplication::processEvents();
        const QString text = status->text();
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
        EXPECT_LE(status->fontMetrics().horizontalAdvance(text), status->width()) << text.toStdString();
        for (const QString& hint : text.split(QStringLiteral("   "), Qt::SkipEmptyParts))
            EXPECT_TRUE(shell.form().keysAct(hint.section(QLatin1Char('='), -1))) << hint.toStdString();
    };
    const auto pressed = [&] {
        QStringList names;
        for (const app::MenuEntryRow& row : app::menuTable())
            if (window.action(row.entry)->isChecked())
                names << QLatin1String(row.name);
        return names;
    };
    checkStatus();
    EXPECT_EQ(pressed(), QStringList{"sbBuchung"});

    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_EQ(shownPage(), QStringLiteral("Bilanz"));
    checkStatus();
    EXPECT_EQ(pressed(), QStringList{"sbBilanz"});

    window.action(MenuEntry::Speichern1)->trigger();
    EXPECT_TRUE(pressed().isEmpty());
    checkStatus();
}

}  // namespace
