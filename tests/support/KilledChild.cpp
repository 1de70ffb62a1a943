/*
 * Starts a child with QProcess and gathers its standard output until a word appears. It then sends
 * SIGKILL and records whether the child ended by a crash exit. killWhenSaid fails when the child
 * ended by itself, while killAfterSaid only reports that in ChildEnd. runToItsEnd waits up to a
 * minute for a child that ends on its own.
 */
#include "support/KilledChild.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace testsupport {

void stopUntilKilled()
{
    std::printf("STOPPED\n");
    // Flushed so the parent sees the word at once even when stdout is a buffered pipe.
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

namespace {

constexpr int kMinute = 60000;

testing::AssertionResult started(QProcess& child, const QString& program, const QStringList& args)
{
    child.start(program, args);
    if (!child.waitForStarted())
        return testing::AssertionFailure() << program.toStdString() << " did not start";
    return testing::AssertionSuccess();
}

// Waits for the child's end and reads the rest of what it said.
void ended(QProcess& child, ChildEnd& end, int waitMs)
{
    child.waitForFinished(waitMs);
    end.said += child.readAllStandardOutput();
    // QProcess reports a death by signal as CrashExit, so this is true after the SIGKILL and after
    // any other crash.
    end.killed = child.state() == QProcess::NotRunning && child.exitStatus() == QProcess::CrashExit;
}

}  // namespace

testing::AssertionResult killAfterSaid(QProcess& child, const QString& program, const QStringList& args,
                                       const QByteArray& word, int afterMs, ChildEnd& end)
{
    if (const testing::AssertionResult start = started(child, program, args); !start)
        return start;
    QElapsedTimer timer;
    timer.start();
    end.said.clear();
    // Polls in 100 ms slices, checking before each read whether the child has ended or the minute
    // is up.
    while (!end.said.contains(word)) {
        if (child.state() != QProcess::Running)
            return testing::AssertionFailure() << "the child ended: " << end.said.toStdString()
                                               << child.readAllStandardError().toStdString();
        if (timer.elapsed() > kMinute)
            return testing::AssertionFailure() << "the child did not say " << word.toStdString() << ": "
                                               << end.said.toStdString();
        child.waitForReadyRead(100);
        end.said += child.readAllStandardOutput();
    }
    if (afterMs > 0)
        QThread::msleep(static_cast<unsigned long>(afterMs));
    // Only a running child is signalled; a child that ended during the pause is then reported by
    // ended as not killed.
    if (child.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // -1 waits with no timeout for the child to end after the kill.
    ended(child, end, -1);
    return testing::AssertionSuccess();
}

testing::AssertionResult killWhenSaid(QProcess& child, const QString& program, const QStringList& args,
                                      const QByteArray& word, int afterMs)
{
    ChildEnd end;
    if (const testing::AssertionResult said = killAfterSaid(child, program, args, word, afterMs, end); !said)
        return said;
    if (!end.killed)
        return testing::AssertionFailure() << "the child ended before it was killed: " << end.said.toStdString();
    return testing::AssertionSuccess();
}

testing::AssertionResult runToItsEnd(QProcess& child, const QString& program, const QStringList& args, ChildEnd& end)
{
    if (const testing::AssertionResult start = started(child, program, args); !start)
        return start;
    end.said.clear();
    ended(child, end, kMinute);
    // ended keeps the partial output even on timeout, so the failure can show it.
    if (child.state() != QProcess::NotRunning)
        return testing::AssertionFailure() << "the child did not end within a minute: " << end.said.toStdString();
    return testing::AssertionSuccess();
}

}  // namespace testsupport
