/*
 * Builds the message as "entry: detail", or the detail alone when no entry is named, and keeps
 * kind, entry and detail apart.
 */
#include "platform/archive/ArchiveError.h"

namespace platform::archive {

ArchiveError::ArchiveError(ArchiveErrorKind kind, QString entry, const QString& detail)
    : std::runtime_error((entry.isEmpty() ? detail : entry + QStringLiteral(": ") + detail).toStdString())
    , kind_(kind)
    , entry_(std::move(entry))
    , detail_(detail)
{
}

}  // namespace platform::archive
