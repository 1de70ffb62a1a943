#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/GuardedApplication.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtDesktopShell.h"
#include "app/ui/SwissGermanDates.h"
#include "platform/core/ProgramFolder.h"
#include "platform/grid/QtTranslations.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

// The program reads no command line: the program folder is the current directory at start.
int main(int argc, char* argv[])
{
    const app::SwissGermanDates dates;
    // Shows any error that escaped its feature in German and keeps running.
    app::GuardedApplication application(argc, argv);
    dates.restore();
    // No display name: Qt would append it to every dialog's title and cut the title off.
    QApplication::setApplicationName(QStringLiteral("Brevalo"));
    // German dates, numbers and Qt's own texts whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));

    platform::grid::installGermanQtTranslations(application);

    platform::QtPrompts prompts;
    app::QtDesktopShell desktop;
    app::Session session(platform::ProgramFolder::fromCurrentDirectory(), prompts);
    session.setDesktopShell(desktop);

    app::MainWindow window(session);
    application.setLostConnectionHandler([&session] { return session.Form1().connectionLost(); });
    QApplication::setWindowIcon(window.windowIcon());
    prompts.setParent(&window);
    window.show();
    // Login and the first opening once the window is on screen.
    QTimer::singleShot(0, &window, &app::MainWindow::formShow);
    return QApplication::exec();
}
