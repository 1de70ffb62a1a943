#include "app/ui/ToolbarButtonStyle.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

// The toolbar is drawn again when its window is activated or deactivated: the application's
// palette is the same for both, so Qt would leave a lit button as it was.
class RedrawOnActivation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            static_cast<QWidget*>(watched)->update();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ToolbarButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    const auto* button = control == CC_ToolButton ? qstyleoption_cast<const QStyleOptionToolButton*>(option) : nullptr;
    if (button && (button->state & State_MouseOver) && !(button->state & State_Active)) {
        QStyleOptionToolButton resting = *button;
        resting.state &= ~State_MouseOver;
        resting.activeSubControls = SC_None;
        QProxyStyle::drawComplexControl(control, &resting, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ToolbarButtonStyle::apply(QToolBar& toolBar)
{
    auto* style = new ToolbarButtonStyle;
    style->setParent(&toolBar);
    for (QToolButton* button : toolBar.findChildren<QToolButton*>())
        button->setStyle(style);
    toolBar.installEventFilter(new RedrawOnActivation(&toolBar));
}

}  // namespace app
