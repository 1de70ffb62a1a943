#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtDesktopShell.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

// The program reads no command line: the program folder is the current directory at start.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(app::TForm1::ApplicationTitle);

    // German texts of Qt's own dialogs and context menus.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    platform::QtPrompts prompts;
    app::QtDesktopShell desktop;
    app::Session session(platform::ProgramFolder::fromCurrentDirectory(), prompts);
    session.setDesktopShell(desktop);

    app::MainWindow window(session);
    prompts.setParent(&window);
    window.show();
    // Login and the first opening once the window is on screen.
    QTimer::singleShot(0, &window, &app::MainWindow::formShow);
    return QApplication::exec();
}
