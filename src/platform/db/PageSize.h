#pragma once

#include <QString>

#include <optional>

namespace platform::db {

// A bookkeeping's pages are 4 KB: the unit a disk writes whole (its sector, and the page of most
// file systems). A power cut in the middle of a page write then leaves the page as it was or as
// it became, never half of each; with pages of 8 KB it left torn pages that the engine, keeping
// neither a copy nor a checksum of a page, read as they were. The template is made with it, and
// every new bookkeeping and period is a copy of the template.
inline constexpr int kPageSize = 4096;

// The page size the header of the database file at `path` names; nothing where there is no such
// file or it is no Firebird database.
std::optional<int> databasePageSize(const QString& path);

}  // namespace platform::db
