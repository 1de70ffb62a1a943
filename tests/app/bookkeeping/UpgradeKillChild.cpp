// The child process of the upgrade's kill tests: brings an older bookkeeping up to date as its first
// opening does, saying "OPENING" once it is attached and the upgrade starts, and "STEP <n>" after each
// of the upgrade's steps; "FINISHED" at its end. How it ends otherwise:
//
//     upgrade_kill_child <bookkeeping> stop <step>           stops after the step until it is killed
//     upgrade_kill_child <bookkeeping> write <step> <n>      dies (SIGKILL) at the engine's n-th page
//                                                           write after the step (0: after "OPENING")
//     upgrade_kill_child <bookkeeping> run                   runs on with forced writes, for a kill at a
//                                                           chosen time

#include "support/KilledChild.h"
#include "support/TempDatabase.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Progress.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <limits>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// The engine's page writes since the chosen step, and the one to die at (0: none).
std::atomic<long> writesSinceStep{std::numeric_limits<long>::min()};
long dieAtWrite = 0;

void say(const char* line, std::int64_t number = -1)
{
    if (number < 0)
        std::printf("%s\n", line);
    else
        std::printf("%s %lld\n", line, static_cast<long long>(number));
    std::fflush(stdout);
}

// Says each step done; stops or starts counting the page writes after the chosen one.
class StepsSaid final : public platform::Progress {
public:
    enum class At { Nothing, Stop, CountWrites };
    StepsSaid(At at, std::int64_t step) : at_(at), step_(step) {}
    void start(const QString&, std::int64_t) override {}
    void step(std::int64_t done) override
    {
        say("STEP", done);
        if (done == step_)
            reached();
    }
    void finish() override {}
    // Attached: the upgrade starts.
    void opening()
    {
        say("OPENING");
        if (step_ == 0)
            reached();
    }

private:
    void reached()
    {
        if (at_ == At::Stop)
            testsupport::stopUntilKilled();
        if (at_ == At::CountWrites)
            writesSinceStep = 0;
    }

    At at_;
    std::int64_t step_;
};

}  // namespace

// The engine writes its pages with pwrite64. This program exports its own (ENABLE_EXPORTS), which the
// engine's library, loaded later, binds to: each write is counted, and the chosen one is never made.
// A kill there leaves the file as a kill between two page writes does, at a point chosen exactly.
extern "C" ssize_t pwrite64(int fd, const void* buffer, size_t bytes, off64_t offset)
{
    using Write = ssize_t (*)(int, const void*, size_t, off64_t);
    static const auto write = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "pwrite64"));
    if (++writesSinceStep == dieAtWrite)
        std::raise(SIGKILL);
    return write(fd, buffer, bytes, offset);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    const QString mode = args.value(2);
    StepsSaid::At at = StepsSaid::At::Nothing;
    if (mode == QLatin1String("stop") && args.size() == 4)
        at = StepsSaid::At::Stop;
    else if (mode == QLatin1String("write") && args.size() == 5)
        at = StepsSaid::At::CountWrites;
    else if (mode != QLatin1String("run") || args.size() != 3)
        return 2;
    StepsSaid steps(at, at == StepsSaid::At::Nothing ? -1 : args[3].toLongLong());
    if (at == StepsSaid::At::CountWrites)
        dieAtWrite = args[4].toLong();

    platform::db::Connection connection;
    try {
        // A kill at a time meets the engine as on the bookkeeper's file, with forced writes: each page
        // is written as the engine goes, the commit of a definition takes tens of milliseconds. The
        // other kills are placed by step or page write and run as fast as tests run.
        platform::db::ConnectionParams params = testsupport::embeddedParams(args[1]);
        if (at == StepsSaid::At::Nothing)
            params.forcedWrites = true;
        connection.attach(params);
        steps.opening();
        books::upgradeSchema(connection, steps);
    } catch (const platform::db::DbError& error) {
        std::printf("FAILED %s\n", qPrintable(error.message()));
        return 3;
    }
    say("FINISHED");
    return 1;
}
