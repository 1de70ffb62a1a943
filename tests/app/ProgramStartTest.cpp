#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TForm1.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

TEST(ProgramStart, MainWindowShowsItsCaptionAndClosesCleanly)
{
    platform::ScriptedPrompts prompts;
    app::Session session(platform::ProgramFolder(testsupport::programDir()), prompts);
    app::MainWindow window(session);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Brevalo 2015 Version 1.5");
    EXPECT_TRUE(window.isVisible());

    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompts.unexpected().isEmpty());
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
