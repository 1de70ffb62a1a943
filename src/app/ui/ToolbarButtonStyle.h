#pragma once

#include <QProxyStyle>

class QToolBar;

namespace app {

// The toolbar's buttons as the application style draws them, except that a button the mouse rests
// on is lit up only while its window is the active one. In the background the toolbar shows the
// button of the page shown alone: the button last clicked, still under the resting mouse, looked
// pressed beside it while a working window was in front.
class ToolbarButtonStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // Draws every button of `toolBar` with this style (owned by the toolbar), and draws them again
    // whenever their window comes to the front or goes to the back.
    static void apply(QToolBar& toolBar);
};

}  // namespace app
