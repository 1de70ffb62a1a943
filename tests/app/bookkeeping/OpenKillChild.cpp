// The child process of the tests of an unclean close: opens a bookkeeping as the program does and
// stops there until it is killed, leaving the bookkeeping as a power cut or a crash leaves it.
//
//     open_kill_child <bookkeeping>

#include "support/KilledChild.h"
#include "support/TestSession.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 2)
        return 2;
    testsupport::TestSession test;
    if (!test.openOrSay(args[1]))
        return 3;
    testsupport::stopUntilKilled();
}
