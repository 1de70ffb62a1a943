#pragma once

namespace books {
class ShellHooks;
}

namespace journal {

class TBookingStapel;
class TBTexte;
class TReturnBuchung;
class TSperr;

// Installs the commands of the booking entry into the main window's table and registers the
// batch window as a working window, closed when the bookkeeping closes.
void installJournalCommands(books::ShellHooks& hooks, TBookingStapel& stapel, TSperr& sperr, TBTexte& texte,
                            TReturnBuchung& templates);

}  // namespace journal
