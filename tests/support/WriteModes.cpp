#include "support/WriteModes.h"

#include "support/TempDatabase.h"

#include <cstdio>

namespace testsupport {

bool forEachWriteMode(const std::function<bool(const WriteMode&)>& run)
{
    const WriteMode modes[] = {{true, "forced writes on (every committed page on the disk)"},
                               {false, "forced writes off (commits stay in the operating system's cache)"}};
    bool sound = true;
    for (const WriteMode& mode : modes) {
        setForcedWrites(mode.forced);
        std::printf("\n== %s ==\n", mode.name);
        std::fflush(stdout);
        sound = run(mode) && sound;
        std::fflush(stdout);
    }
    setForcedWrites(false);
    return sound;
}

std::int64_t pageWrites(platform::db::Connection& connection)
{
    // Statistics group 0 is the database as a whole, the engine's own background work included.
    return scalar(connection,
                  QStringLiteral("select coalesce(sum(MON$PAGE_WRITES), 0) from MON$IO_STATS where MON$STAT_GROUP = 0"));
}

PageWriteCount::PageWriteCount(platform::db::Connection& connection)
    : connection_(connection)
    , start_(pageWrites(connection))
{
}

double PageWriteCount::perUnit(int units) const
{
    // Each read of the monitoring tables runs in a short transaction of its own, whose start and
    // commit write the header and the transaction inventory page.
    constexpr int kOwnWrites = 2;
    const std::int64_t written = pageWrites(connection_) - start_ - kOwnWrites;
    return units > 0 ? static_cast<double>(written) / units : 0.0;
}

}  // namespace testsupport
