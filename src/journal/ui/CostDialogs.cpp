/*
 * Creates one cost bookings window over parent and hands the cost booking list two callbacks. One
 * refreshes the window, shows it and brings it to the front; the other closes it.
 */
#include "journal/ui/CostDialogs.h"

#include "journal/costs/TKostenBookings.h"
#include "journal/ui/CostBookingsWindow.h"

#include <QPointer>

namespace journal {

void bindCostDialogs(TKostenBookings& kostenBookings, const platform::grid::GridTexts& texts, QWidget* parent)
{
    QPointer<CostBookingsWindow> window = new CostBookingsWindow(kostenBookings, texts, parent);
    kostenBookings.setWindow(
        [window] {
            // QPointer turns null once the window has been destroyed, so a late call does nothing.
            if (!window)
                return;
            window->refresh();
            window->show();
            window->raise();
            window->activateWindow();
        },
        [window] {
            if (window)
                window->close();
        });
}

}  // namespace journal
