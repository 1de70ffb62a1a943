/*
 * Forwards the check of a new bookkeeping's name to the platform's plain-file-name check.
 */
#include "app/create/NewBookkeepingName.h"

#include "platform/core/PlainFileName.h"

namespace app {

bool isPlainFileName(const QString& name)
{
    return platform::isPlainFileName(name);
}

}  // namespace app
