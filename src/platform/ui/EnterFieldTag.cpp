/*
 * Attaches an Enter action to a widget as a child QObject, and finds it again by walking up from
 * the focused widget.
 */
#include "platform/ui/EnterFieldTag.h"

#include <QApplication>
#include <QWidget>

namespace platform {

EnterFieldTag::EnterFieldTag(QWidget* field, EnterField id, std::function<void()> action)
    : QObject(field), id(id), action(std::move(action))
{
}

void EnterFieldTag::registerField(QWidget* field, EnterField id, std::function<void()> action)
{
    // The field owns the tag as its QObject child, so nothing keeps the pointer.
    new EnterFieldTag(field, id, std::move(action));
}

EnterFieldTag* EnterFieldTag::focused(EnterField id)
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        for (QObject* child : widget->children()) {
            auto* tag = dynamic_cast<EnterFieldTag*>(child);
            if (tag && tag->id == id)
                return tag;
        }
        // The window's own children are still searched; stopping here keeps a tag in a parent
        // window from answering.
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace platform
