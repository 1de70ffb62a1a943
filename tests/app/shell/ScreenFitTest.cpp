// Every window of the program fits a 1366×768 laptop screen: it opens there with its title bar and
// foot on the screen and wide enough for its title, it is no larger than the screen, and no button
// of it lies outside it (buttons inside a scrolled area are reached by scrolling).

#include "support/BookkeepingFile.h"
#include "support/ProgramFolderCopy.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "app/create/KPInKonto.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using app::MenuEntry;

constexpr QSize kRoom = platform::kSmallestScreenRoom;

bool insideScrolledArea(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
            return true;
    return false;
}

// What does not fit of a window shown in the room of the smallest screen.
QStringList misfits(QWidget& window)
{
    const QString name = window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
    QStringList found;
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = platform::frameOf(window);
    if (!screen.contains(frame))
        found << QStringLiteral("%1 opens at %2,%3 %4×%5 with its frame, off the screen")
                     .arg(name)
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height());
    // Left to the window manager, a window opens cascaded down and a tall one loses its foot.
    if (!window.testAttribute(Qt::WA_Moved))
        found << QStringLiteral("%1 opens where the window manager puts it").arg(name);
    if (frame.width() < platform::WindowsWithinScreen::titleWidth(window))
        found << QStringLiteral("%1 is too narrow for its title").arg(name);
    window.resize(window.size().boundedTo(kRoom));
    QApplication::processEvents();
    if (window.width() > kRoom.width() || window.height() > kRoom.height())
        found << QStringLiteral("%1 needs %2×%3").arg(name).arg(window.width()).arg(window.height());
    const QRect room = QRect(QPoint(0, 0), window.size().boundedTo(kRoom));
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || insideScrolledArea(button, &window))
            continue;
        const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
        if (!room.contains(at))
            found << QStringLiteral("%1: button \"%2\" (%3) outside").arg(name, button->text(), button->objectName());
    }
    return found;
}

class ScreenFitTest : public ::testing::Test {
protected:
    ScreenFitTest()
    {
        const QString path = folder.filePath(QStringLiteral("Laptop.fdb"));
        testsupport::writeBookkeepingFile(path,
                                          testsupport::SettingsRow().foreignCurrencies().secondCurrency(QStringLiteral("EUR")));
        {
            platform::db::Connection connection;
            connection.attach(testsupport::embeddedParams(path));
            // A whole chart: the account pickers hold long names.
            app::KPInKonto(connection, books::ChartType::EFirma, false);
        }
        shell.form().FormCreate();
        shell.prompts.expectOpenFile(path);
        shell.form().click(MenuEntry::ffnen1);
        EXPECT_TRUE(shell.state().BH_Opened);
    }

    // Clicks the entry and checks every window it opens, modal or not, closing each after.
    QStringList misfitsOf(MenuEntry entry)
    {
        QStringList found;
        int opened = 0;
        QSet<QWidget*> before;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                before.insert(widget);
        const auto checkNew = [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible() || before.contains(widget) || widget->windowType() == Qt::Popup)
                    continue;
                found << misfits(*widget);
                ++opened;
                widget->hide();  // ends a modal dialog's loop as a cancel
            }
        };
        QTimer modal;
        QObject::connect(&modal, &QTimer::timeout, checkNew);
        modal.start(20);
        window.action(entry)->trigger();
        modal.stop();
        checkNew();
        if (opened == 0)
            found << QStringLiteral("%1 opened no window").arg(QString::fromLatin1(app::menuRow(entry).name));
        return found;
    }

    QTemporaryDir folder;
    // The windows write into their program folder (the balance sheet's designer its user design).
    testsupport::ProgramFolderCopy programFolder;
    testsupport::TestSession shell{programFolder.path()};
    app::MainWindow window{*shell.session};
};

TEST_F(ScreenFitTest, EveryWindowFitsALaptopScreen)
{
    ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1366, 768));
    window.show();
    window.refresh();
    QStringList found = misfits(window);
    for (const MenuEntry page : {MenuEntry::mBuchungen, MenuEntry::Bilanz1, MenuEntry::Erfolgsrechnung1}) {
        window.action(page)->trigger();
        found << misfits(window);
    }
    for (const MenuEntry entry :
         {MenuEntry::mBuchungErfassen, MenuEntry::OffenePosten1, MenuEntry::OffenePosten2, MenuEntry::Debitorenverwaltung1,
          MenuEntry::Kreditorenverwaltung1, MenuEntry::Zahlungszieleverwaltung1, MenuEntry::mZahlBuchungenCreditTransfer,
          MenuEntry::Kontos1, MenuEntry::Buchu1, MenuEntry::Kontenplan1, MenuEntry::AnlagenVerwaltung1,
          MenuEntry::AnlagenSpiegel1, MenuEntry::Kostenbuchungen, MenuEntry::Kostenstellen, MenuEntry::Kostenverteilung,
          MenuEntry::mKostenPlan, MenuEntry::Buchhaltung2, MenuEntry::mDatenAufbau, MenuEntry::Bilanz2,
          MenuEntry::mDesignerBilanz, MenuEntry::mEffMwSt, MenuEntry::CSV1, MenuEntry::CSV2, MenuEntry::mBackup,
          MenuEntry::mRestore, MenuEntry::About1}) {
        SCOPED_TRACE(app::menuRow(entry).name);
        found << misfitsOf(entry);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
