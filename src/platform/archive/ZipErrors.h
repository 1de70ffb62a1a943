#pragma once

#include "platform/archive/ArchiveError.h"

#include <QString>

#include <zip.h>

#include <memory>

namespace platform::archive {

// libzip's errors as ArchiveError: the kind from libzip's code, libzip's own text as the detail.
ArchiveErrorKind kindOfZipError(int zipError);
[[noreturn]] void throwZipError(zip_error_t* error, const QString& entry = {});
[[noreturn]] void throwZipErrorCode(int zipError, const QString& entry = {});

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// A libzip handle, discarded unless it was closed.
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

// Opens an archive with libzip's `flags`; ArchiveError when it cannot.
ZipArchive openArchive(const QString& path, int flags);
// Opens an archive for reading with libzip's consistency checks.
ZipArchive openForReading(const QString& path);

}  // namespace platform::archive
