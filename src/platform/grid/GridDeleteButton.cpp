#include "platform/grid/GridDeleteButton.h"

#include "platform/ui/Prompts.h"

namespace platform::grid {

// The guard runs first; a cancel, a missing delete handler or a denied confirmation deletes
// nothing and returns false.
bool GridDeleteButton::click()
{
    bool cancel = false;
    if (onButtonClick)
        onButtonClick(kButtonIndex, cancel);
    if (cancel || !deleteRecord || !prompts_.question(kConfirmation))
        return false;
    deleteRecord();
    return true;
}

}  // namespace platform::grid
