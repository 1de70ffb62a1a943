#include "support/KilledChild.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace testsupport {

void stopUntilKilled()
{
    std::printf("STOPPED\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

testing::AssertionResult killWhenSaid(QProcess& child, const QString& program, const QStringList& args,
                                      const QByteArray& word, int afterMs)
{
    child.start(program, args);
    if (!child.waitForStarted())
        return testing::AssertionFailure() << program.toStdString() << " did not start";
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (!output.contains(word)) {
        if (child.state() != QProcess::Running)
            return testing::AssertionFailure() << "the child ended: " << output.toStdString()
                                               << child.readAllStandardError().toStdString();
        if (timer.elapsed() > 60000)
            return testing::AssertionFailure() << "the child did not say " << word.toStdString() << ": "
                                               << output.toStdString();
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    if (afterMs > 0)
        QThread::msleep(static_cast<unsigned long>(afterMs));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    if (child.exitStatus() != QProcess::CrashExit)
        return testing::AssertionFailure() << "the child ended before it was killed: " << output.toStdString();
    return testing::AssertionSuccess();
}

}  // namespace testsupport
