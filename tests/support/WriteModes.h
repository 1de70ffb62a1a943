#pragma once

#include "platform/db/Connection.h"

#include <cstdint>
#include <functional>

namespace testsupport {

// How a bookkeeping's commits reach the disk. A bookkeeping the program creates has forced
// writes on: a commit returns when its pages are on the disk. Tests turn them off for speed;
// benchmarks measure both, forced writes first, because the first is what users run:
//
//     const bool sound = forEachWriteMode([](const WriteMode& mode) { return runBench(mode); });
//     == forced writes on (every committed page on the disk) ==
//     ...
//     == forced writes off (commits stay in the operating system's cache) ==
//     ...
struct WriteMode {
    bool forced = true;
    const char* name = "";
};

// Makes every database made or attached from now on in `mode`, prints the mode's heading and runs
// `run`; once per mode, forced writes first. True when every run returned true.
bool forEachWriteMode(const std::function<bool(const WriteMode&)>& run);

// The pages the engine has written to the database's file since it was opened, from the
// monitoring tables. The difference over a run divided by its bookings gives the page writes per
// booking, which with forced writes is the number of synchronous disk writes.
std::int64_t pageWrites(platform::db::Connection& connection);

// Counts the page writes of one stretch of work: construct before, read `perUnit` after.
class PageWriteCount {
public:
    explicit PageWriteCount(platform::db::Connection& connection);
    // The page writes since construction per unit of work (`units` bookings, rows, ...), less
    // the writes of the count's own reads.
    double perUnit(int units) const;

private:
    platform::db::Connection& connection_;
    std::int64_t start_ = 0;
};

}  // namespace testsupport
