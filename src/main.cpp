#include "app/Session.h"
#include "app/TForm1.h"
#include "app/ui/MainWindow.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>

// The program reads no command line: the program folder is the current directory at start.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(app::TForm1::ApplicationTitle);

    platform::QtPrompts prompts;
    app::Session session(platform::ProgramFolder::fromCurrentDirectory(), prompts);
    app::TForm1 form;
    app::MainWindow window(session, form);
    prompts.setParent(&window);
    window.show();
    return QApplication::exec();
}
