#pragma once

#include "books/BookkeepingState.h"
#include "platform/db/ColumnMap.h"

#include <optional>

namespace platform::db {
class Connection;
}

namespace app {

// The columns of table `ESR` and their fields of the profile.
const platform::db::ColumnMap<books::TESRObject>& EsrColumns();

// The ESR profile of a bookkeeping: the `ESR` row whose code equals `code`, else the first row
// (in table order) whose code begins with it; none for an empty or blank code.
std::optional<books::TESRObject> findEsrProfile(platform::db::Connection& connection, const QString& code);

}  // namespace app
