#pragma once

#include <QString>

namespace app {

enum class ExistingDestination {
    Replace,  // an existing destination is replaced (only once the copy is complete)
    Keep,     // an existing destination is left alone and the copy fails
};

// Copies a whole file. Returns false on any failure (source missing or unreadable, destination
// path invalid, disk full, destination present with `Keep`) and never throws. A failed copy
// leaves no partial destination behind.
bool CopyFile(const QString& source, const QString& destination,
              ExistingDestination existing = ExistingDestination::Replace);

}  // namespace app
