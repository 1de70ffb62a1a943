#pragma once

#include "platform/db/Connection.h"

#include <cstdint>
#include <string>

namespace benchsupport {

// What the engine did for one attachment, from the monitoring tables: pages fetched from its cache,
// read from the file, written; records read (by index and in table order), inserted, updated,
// deleted. None of it depends on the machine's load, so a figure that slipped shows here as more
// work, or the same work taking longer.
//
//     const EngineWork before = EngineWork::of(connection);
//     post();
//     const EngineWork done = EngineWork::of(connection) - before;
//     std::printf("%s\n", done.per(1000).describe().c_str());
struct EngineWork {
    double fetches = 0;
    double reads = 0;
    double writes = 0;
    double recordReads = 0;
    double inserts = 0;
    double updates = 0;
    double deletes = 0;

    // The attachment's counts since it attached (reading them costs a few fetches of its own).
    static EngineWork of(platform::db::Connection& connection);

    EngineWork operator-(const EngineWork& before) const;
    EngineWork& operator+=(const EngineWork& more);
    // Each count divided by `units` (bookings, vouchers, ...).
    EngineWork per(double units) const;
    // "fetches 52.0, reads 0.0, writes 3.1, record reads 12.0, inserts 4.0, updates 3.0, deletes 1.0"
    std::string describe() const;
};

}  // namespace benchsupport
