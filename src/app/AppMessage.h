#pragma once

#include "platform/ui/EnterField.h"

#include <Qt>


namespace app {

using platform::EnterField;
using platform::kEnterFieldsInCheckOrder;

// A key message as the application's filter sees it before it is delivered.
struct KeyMessage {
    bool keyDown = true;
    Qt::Key key = Qt::Key_unknown;
    // The focus is in a dialog's last input field (or its only one): Enter there confirms it.
    bool lastFieldOfDialog = false;
};

// What the filter needs of the windows: which of the four fields has the focus now, and its
// action. The widgets register their field; an action may move the focus.
class EnterFields {
public:
    virtual ~EnterFields() = default;
    virtual bool hasFocus(EnterField field) const = 0;
    virtual void trigger(EnterField field) = 0;
};

}  // namespace app
