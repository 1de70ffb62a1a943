#pragma once

#include <QString>

namespace platform {

// A name that becomes a file name in a folder of our choosing must be a plain file name: not
// empty, no path separators or other characters that a file name of either platform cannot hold
// (\ / : * ? " < > |), no control characters and no "..".
bool isPlainFileName(const QString& name);

}  // namespace platform

namespace platform {

// The rule above in the words the user reads.
QString plainFileNameRule();

}  // namespace platform
