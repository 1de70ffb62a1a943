#pragma once

#include "platform/ui/EnterField.h"

#include <QObject>

#include <functional>

class QWidget;

namespace platform {

// Marks a widget as one of the four Enter fields; a child object, so it goes with the widget.
// The application's key filter finds it on the focused widget and runs its action.
class EnterFieldTag : public QObject {
public:
    EnterFieldTag(QWidget* field, EnterField id, std::function<void()> action);

    // Makes `field` the input field `id`: Enter in it runs `action` before the focus moves on.
    static void registerField(QWidget* field, EnterField id, std::function<void()> action);
    // The tag of the focused widget, or of the composite field (combo box, spin box) it belongs to.
    static EnterFieldTag* focused(EnterField id);

    const EnterField id;
    const std::function<void()> action;
};

}  // namespace platform
