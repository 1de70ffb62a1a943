#pragma once

#include <QSize>

class QWidget;

namespace platform {

// The room a window has on the smallest screen the program supports (a 1366×768 laptop): the
// screen less the window's title bar.
inline constexpr QSize kSmallestScreenRoom{1366, 728};

// Gives a top-level window the size it wants, made smaller where the screen it opens on (less its
// title bar) has less room.
void resizeWithinScreen(QWidget& window, QSize wanted);

}  // namespace platform
