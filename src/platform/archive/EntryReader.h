#pragma once

#include "platform/archive/Archive.h"

#include <QByteArray>

#include <zip.h>

#include <cstdint>
#include <functional>

namespace platform::archive {

// Takes each piece of an entry's content as it is read.
using EntrySink = std::function<void(const char* data, std::int64_t size)>;

// Reads one entry to its end under the password and hands its content to `sink` piece by piece.
// libzip reads the stored bytes; the password check, the decryption in large blocks, the
// inflating and every check are ours: a wrong password before any data, an entry that inflates
// beyond the size its directory gives as soon as it does (before it fills a disk), and at the
// end the authentication code, the checksum and the size. Every failure throws ArchiveError.
void readEntry(zip_t* archive, zip_uint64_t index, const QByteArray& password, const ArchiveEntry& entry,
               const EntrySink& sink);

}  // namespace platform::archive
