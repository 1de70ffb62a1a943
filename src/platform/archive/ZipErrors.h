#pragma once

#include "platform/archive/ArchiveError.h"

#include <QString>

#include <zip.h>

namespace platform::archive {

// libzip's errors as ArchiveError: the kind from libzip's code, libzip's own text as the detail.
ArchiveErrorKind kindOfZipError(int zipError);
[[noreturn]] void throwZipError(zip_error_t* error, const QString& entry = {});
[[noreturn]] void throwZipErrorCode(int zipError, const QString& entry = {});

}  // namespace platform::archive
