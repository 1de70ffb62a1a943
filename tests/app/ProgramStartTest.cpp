/*
 * Starts the main window on a test session, checks its title and visibility, then lets a real
 * event loop close the window and quit. A second test drives the about box's show and OK handlers
 * and checks its ExitDlg flag and caption.
 */
#include "support/TestSession.h"

#include "app/ui/MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

TEST(ProgramStart, MainWindowShowsItsCaptionAndClosesCleanly)
{
    testsupport::TestSession test;
    app::MainWindow window(*test.session);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Brevalo 2015 Version 1.5");
    EXPECT_TRUE(window.isVisible());

    // Both zero-delay timers fire once exec is running, in the order queued: the window closes
    // first, then quit makes exec return 0.
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    // Closing must not have raised any prompt the session did not expect.
    EXPECT_TRUE(test.prompts.unexpected().isEmpty());
}

TEST(ProgramStart, AboutBoxClosesThroughItsOkHandler)
{
    app::TAboutBox about;
    about.FormShow();
    EXPECT_TRUE(about.ExitDlg);
    about.cxButton1Click();
    EXPECT_FALSE(about.ExitDlg);
    EXPECT_EQ(app::TAboutBox::Caption, "Info ");
}
