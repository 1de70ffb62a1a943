#pragma once

class QWidget;

namespace platform::grid {
class GridTexts;
}

namespace journal {

class TKostenBookings;

// Gives the list of cost bookings its modeless window.
void bindCostDialogs(TKostenBookings& kostenBookings, const platform::grid::GridTexts& texts, QWidget* parent);

}  // namespace journal
