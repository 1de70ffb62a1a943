#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The room a window has on the smallest screen the program supports (a 1366×768 laptop): the
// screen less the window's title bar.
inline constexpr QSize kSmallestScreenRoom{1366, 728};

// What the window manager adds around a window's client area until the window is on the screen and
// its real frame is known: a title bar and thin borders.
inline constexpr QMargins kAssumedFrame{8, 36, 8, 4};

// Gives a top-level window the size it wants, made smaller where the screen it opens on (less its
// title bar) has less room.
void resizeWithinScreen(QWidget& window, QSize wanted);

// Where a window lies with its frame (title bar, borders): its client area with the real frame around
// it once the window manager has drawn one, else with `kAssumedFrame`.
QRect frameOf(const QWidget& window);

// Keeps every window of the program on the screen it opens on, title bar and foot included: a window
// that is shown for the first time without a place of its own is centred on the screen (window
// managers cascade new windows down, so a window as tall as the screen lost its foot; a dialog stays
// over its parent), a window too large for the screen is made smaller, one partly outside is moved
// in, and a window is wide enough for its title (a narrow dialog's title was cut). Every window gets
// its place from the program, not from the window manager. Installed on the application, it sees each window
// as it is shown, before the window manager places it.
//
//     WindowsWithinScreen placement;
//     qApp->installEventFilter(&placement);
class WindowsWithinScreen final : public QObject {
public:
    using QObject::QObject;

    // The width a window needs for its title in the title bar, beside the window manager's buttons.
    static int titleWidth(const QWidget& window);
    // Places a window as the program shows it.
    static void place(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
