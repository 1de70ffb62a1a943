#pragma once

#include "platform/archive/Archive.h"
#include "platform/archive/ZipErrors.h"

#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::archive {

struct EntryToRead {
    zip_uint64_t index = 0;
    std::int64_t size = 0;
};

// Reads one entry on a handle of the worker's own; calls `advanced` with each piece of content it
// has dealt with.
using EntryWork = std::function<void(zip_t* archive, zip_uint64_t index, const std::function<void(std::int64_t bytes)>& advanced)>;

// Runs `work` for every entry, the largest first, on up to one thread per core, each with a handle
// on the archive of its own (a libzip handle serves one thread). The calling thread reports the
// progress (the bytes dealt with over the entries' sizes). The first failure stops the other
// entries and is thrown once every thread has ended.
void readEntriesInParallel(const QString& archivePath, std::vector<EntryToRead> entries, const EntryWork& work,
                           const ArchiveProgress& progress = {});

}  // namespace platform::archive
