#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The window manager's icon and its buttons (minimise, maximise, close) beside the title.
constexpr int kTitleBarButtons = 160;
// Marks a window that the program has placed once; later it stays where the user put it.
constexpr char kPlaced[] = "brevaloPlacedOnScreen";

const QScreen* screenOf(const QWidget& window)
{
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins real(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    // Until the window manager has framed it, a window reports no or only a thin frame.
    return real.top() >= kAssumedFrame.top() ? real : kAssumedFrame;
}

QSize sizeOf(const QMargins& margins)
{
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

// Windows and dialogs; popups, tool tips and menus place themselves.
bool placedByTheProgram(const QWidget& window)
{
    return window.isWindow() && (window.windowType() == Qt::Window || window.windowType() == Qt::Dialog);
}

}  // namespace

void resizeWithinScreen(QWidget& window, QSize wanted)
{
    if (const QScreen* screen = screenOf(window))
        wanted = wanted.boundedTo(screen->availableGeometry().size() - sizeOf(kAssumedFrame));
    window.resize(wanted);
}

QRect frameOf(const QWidget& window)
{
    return window.geometry().marginsAdded(frameMargins(window));
}

int WindowsWithinScreen::titleWidth(const QWidget& window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

void WindowsWithinScreen::place(QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = frameMargins(window);

    QSize size = window.size();
    if (!window.windowTitle().isEmpty())
        size.setWidth(std::max(size.width(), titleWidth(window) - frame.left() - frame.right()));
    size = size.boundedTo(room.size() - sizeOf(frame)).expandedTo(window.minimumSize());

    const QSize outer = size + sizeOf(frame);
    QPoint at = frameOf(window).topLeft();
    if (!window.property(kPlaced).toBool() && !window.testAttribute(Qt::WA_Moved)) {
        // A dialog over its parent, as Qt would put it; any other window in the middle of the screen.
        const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        const QRect over = window.windowType() == Qt::Dialog && parent && parent->isVisible() ? frameOf(*parent) : room;
        at = over.center() - QPoint(outer.width() / 2, outer.height() / 2);
    }
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    // The client area, an explicit place that the window manager frames where it is.
    window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size));
    window.setProperty(kPlaced, true);
}

bool WindowsWithinScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (placedByTheProgram(*widget))
            place(*widget);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
