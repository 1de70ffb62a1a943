// The child process of the upgrade's kill tests: brings an older bookkeeping up to date as its first
// opening does and stops after one of the upgrade's steps, saying so, to be killed there.
//
//     upgrade_kill_child <bookkeeping> <step number>

#include "support/KilledChild.h"
#include "support/TempDatabase.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Progress.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Stops the process at the chosen step until it is killed.
class StopAt final : public platform::Progress {
public:
    explicit StopAt(std::int64_t step) : step_(step) {}
    void start(const QString&, std::int64_t) override {}
    void step(std::int64_t done) override
    {
        if (done == step_)
            testsupport::stopUntilKilled();
    }
    void finish() override {}

private:
    std::int64_t step_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3)
        return 2;
    platform::db::Connection connection;
    StopAt stop(args[2].toLongLong());
    try {
        connection.attach(testsupport::embeddedParams(args[1]));
        books::upgradeSchema(connection, stop);
    } catch (const platform::db::DbError& error) {
        std::printf("FAILED %s\n", qPrintable(error.message()));
        return 3;
    }
    std::printf("FINISHED\n");
    return 1;
}
