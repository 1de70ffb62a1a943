/*
 * Binds the cost-bookings command to KostenbuchungenClick and registers closeWindow as a
 * working-window hook; both lambdas capture kostenBookings by reference, so it must outlive them.
 */
#include "journal/costs/CostCommands.h"

#include "journal/costs/TKostenBookings.h"

#include "books/ShellHooks.h"

namespace journal {

void installCostCommands(books::ShellHooks& hooks, TKostenBookings& kostenBookings)
{
    hooks.setCommand(books::Command::KostenbuchungenClick, [&kostenBookings] { kostenBookings.KostenbuchungenClick(); });
    hooks.registerWorkingWindow([&kostenBookings] { kostenBookings.closeWindow(); });
}

}  // namespace journal
