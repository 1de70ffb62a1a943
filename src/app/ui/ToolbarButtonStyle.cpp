#include "app/ui/ToolbarButtonStyle.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

// Set on a button while it is not lit by the mouse resting on it: from the moment its window went
// to the back until the mouse moves over the button again.
constexpr const char* kResting = "restsUntilMouseMoves";

bool resting(const QWidget* widget)
{
    return widget && widget->property(kResting).toBool();
}

// The toolbar is drawn again when its window is activated or deactivated: the application's
// palette is the same for both, so Qt would leave a lit button as it was. Going to the back, every
// button rests; a mouse move over a button lights it again.
class HoverTracking : public QObject {
public:
    explicit HoverTracking(QToolBar& toolBar)
        : QObject(&toolBar)
        , toolBar_(toolBar)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            if (watched == &toolBar_) {
                for (QToolButton* button : toolBar_.findChildren<QToolButton*>())
                    button->setProperty(kResting, true);
                toolBar_.update();
            }
            break;
        case QEvent::WindowActivate:
            if (watched == &toolBar_)
                toolBar_.update();
            break;
        case QEvent::HoverMove:
        case QEvent::MouseMove:
            if (auto* button = qobject_cast<QToolButton*>(watched); button && resting(button)) {
                button->setProperty(kResting, false);
                button->update();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolBar& toolBar_;
};

}  // namespace

void ToolbarButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    const auto* button = control == CC_ToolButton ? qstyleoption_cast<const QStyleOptionToolButton*>(option) : nullptr;
    if (button && (button->state & State_MouseOver) && (!(button->state & State_Active) || resting(widget))) {
        QStyleOptionToolButton dark = *button;
        dark.state &= ~State_MouseOver;
        dark.activeSubControls = SC_None;
        QProxyStyle::drawComplexControl(control, &dark, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ToolbarButtonStyle::apply(QToolBar& toolBar)
{
    auto* style = new ToolbarButtonStyle;
    style->setParent(&toolBar);
    auto* tracking = new HoverTracking(toolBar);
    toolBar.installEventFilter(tracking);
    for (QToolButton* button : toolBar.findChildren<QToolButton*>()) {
        button->setStyle(style);
        button->installEventFilter(tracking);
    }
}

}  // namespace app
