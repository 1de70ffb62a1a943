/*
 * Connects the shell's command table to the booking-entry objects. Each command id gets a lambda
 * that forwards to one handler, and closing the batch window is registered as a working window.
 */
#include "journal/JournalCommands.h"

#include "journal/BookingLock.h"
#include "journal/BookingTexts.h"
#include "journal/RecurringTemplates.h"
#include "journal/TBookingStapel.h"

#include "books/ShellHooks.h"

namespace journal {

// Each lambda holds a reference, so the objects passed in must outlive every call of the installed
// commands.
void installJournalCommands(books::ShellHooks& hooks, TBookingStapel& stapel, TSperr& sperr, TBTexte& texte,
                            TReturnBuchung& templates)
{
    using books::Command;
    hooks.setCommand(Command::Button_NeueBuchung_Click, [&stapel] { stapel.Button_NeueBuchung_Click(); });
    hooks.setCommand(Command::StammtexteClick, [&texte] { texte.StammtexteClick(); });
    hooks.setCommand(Command::WiederkBuchungClick, [&templates] { templates.WiederkBuchungClick(); });
    hooks.setCommand(Command::Buchungensperren1Click, [&sperr] { sperr.Buchungensperren1Click(); });
    hooks.setCommand(Command::Buchungenfreigeben1Click, [&sperr] { sperr.Buchungenfreigeben1Click(); });
    hooks.registerWorkingWindow([&stapel] { stapel.closeWindow(); });
}

}  // namespace journal
