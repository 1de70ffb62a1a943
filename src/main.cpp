#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/GuardedApplication.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtDesktopShell.h"
#include "platform/core/ProgramFolder.h"
#include "platform/grid/QtTranslations.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <clocale>

namespace {

// Qt's file dialog writes dates in the system locale, which Qt reads from the environment once:
// it reads Swiss German for dates whatever the machine's locale, and the C library keeps the
// machine's locale (de_CH may not be installed there).
class SwissGermanDates {
public:
    SwissGermanDates()
        : all_(qgetenv("LC_ALL"))
        , time_(qgetenv("LC_TIME"))
    {
        // LC_ALL would override LC_TIME; LANG carries its value to the other categories meanwhile.
        if (!all_.isEmpty()) {
            lang_ = qgetenv("LANG");
            qputenv("LANG", all_);
            qunsetenv("LC_ALL");
        }
        qputenv("LC_TIME", "de_CH.UTF-8");
    }

    // After the application object exists: Qt reads the system locale now, then the environment
    // and the C library's locale are the machine's again.
    void restore() const
    {
        QLocale::system();
        restoreVariable("LC_TIME", time_);
        if (!all_.isEmpty()) {
            restoreVariable("LANG", lang_);
            qputenv("LC_ALL", all_);
        }
        std::setlocale(LC_ALL, "");
    }

private:
    static void restoreVariable(const char* name, const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray all_;
    QByteArray time_;
    QByteArray lang_;
};

}  // namespace

// The program reads no command line: the program folder is the current directory at start.
int main(int argc, char* argv[])
{
    const SwissGermanDates dates;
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
    QApplication::setWindowIcon(window.windowIcon());
    prompts.setParent(&window);
    window.show();
    // Login and the first opening once the window is on screen.
    QTimer::singleShot(0, &window, &app::MainWindow::formShow);
    return QApplication::exec();
}
