#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// What the window manager takes of a screen beside the window's client area.
constexpr QSize kFrame{16, 40};

}  // namespace

void resizeWithinScreen(QWidget& window, QSize wanted)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size() - kFrame);
    window.resize(wanted);
}

}  // namespace platform
