#pragma once

#include "platform/db/Connection.h"

#include <cstdint>

namespace testsupport {

// Whether the engine runs the attached database with a background garbage collector: it shows as
// a system attachment of its own in the monitoring tables. None under cooperative collection.
bool backgroundCollectorRuns(platform::db::Connection& connection);

// The old record versions this attachment has removed itself since it attached (purged and
// expunged), from the monitoring tables.
std::int64_t versionsRemovedBy(platform::db::Connection& connection);

}  // namespace testsupport
