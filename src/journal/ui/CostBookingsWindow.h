#pragma once

#include <QWidget>

namespace platform::grid {
class GridTexts;
class MasterDetailGrid;
}

namespace journal {

class TKostenBookings;

// "Kostenbuchungen" beside the main window: the posted cost bookings with their lines below,
// "Kostenbuchung löschen" and "Flex-Report" (the grid's print preview on letter paper).
class CostBookingsWindow : public QWidget {
    Q_OBJECT
public:
    CostBookingsWindow(TKostenBookings& bookings, const platform::grid::GridTexts& texts, QWidget* parent = nullptr);

    void refresh();

private:
    TKostenBookings& bookings_;
    const platform::grid::GridTexts& texts_;
    platform::grid::MasterDetailGrid* grid_ = nullptr;
    int shownRevision_ = -1;
};

}  // namespace journal
