#pragma once

namespace books {
class ShellHooks;
}

namespace journal {

class TKostenBookings;

// "Kostenbuchungen" (menu "Kostenstellen" and toolbar); the list is a working window that
// closes with the bookkeeping.
void installCostCommands(books::ShellHooks& hooks, TKostenBookings& kostenBookings);

}  // namespace journal
