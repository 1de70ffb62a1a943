#pragma once

#include <QProxyStyle>

class QToolBar;

namespace app {

// The toolbar's buttons as the application style draws them, except that a button the mouse rests
// on is lit up only while its window is the active one, and only once the mouse moved over it
// there. In the background the toolbar shows the button of the page shown alone: the button last
// clicked, still under the resting mouse, looked pressed beside it while a working window was in
// front. Back in front, the button the mouse was on before stays dark until the mouse moves again:
// after "Debitoren" opened its window and "Auswertungen › Bilanz" was chosen from the menu,
// "Bilanz" alone looked pressed, not "Debitoren" as well.
class ToolbarButtonStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Draws every button of `toolBar` with this style (owned by the toolbar), draws them again
    // whenever their window comes to the front or goes to the back, and lights a button under the
    // mouse again once the mouse moves over it.
    static void apply(QToolBar& toolBar);
};

}  // namespace app
