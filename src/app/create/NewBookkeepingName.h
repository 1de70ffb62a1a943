#pragma once

#include <QString>

namespace app {

// The name of a new bookkeeping becomes its file name in the folder "DB", so it must be a plain
// file name: not empty, no path separators or other characters that a file name of either
// platform cannot hold (\ / : * ? " < > |), no control characters and no "..".
bool isPlainFileName(const QString& name);

}  // namespace app
