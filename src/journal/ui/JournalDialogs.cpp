/*
 * Wires the booking entry's logic objects to their dialogs. The lock date and template name
 * dialogs go through bindDialog. The booking texts and template list become modal dialogs, built
 * and run with exec whenever the logic asks. One modeless batch window is created, and its show,
 * refresh-and-raise and close callbacks are handed to the batch.
 */
#include "journal/ui/JournalDialogs.h"

#include "journal/BookingLock.h"
#include "journal/BookingTexts.h"
#include "journal/RecurringTemplates.h"
#include "journal/TBookingStapel.h"
#include "journal/ui/BookingStapelWindow.h"
#include "journal/ui/BookingTextsDialog.h"
#include "journal/ui/LockDateDialog.h"
#include "journal/ui/TemplateDialogs.h"

#include "platform/ui/DialogBinding.h"

#include <QPointer>

namespace journal {

void bindJournalDialogs(platform::ModalDialogs& dialogs, TBookingStapel& stapel, TSperr& sperr, TBTexte& texte,
                        TReturnBuchung& templates, platform::grid::GridLayouts& layouts,
                        const platform::grid::GridTexts& texts, QWidget* parent)
{
    platform::bindDialog<LockDateDialog>(dialogs, sperr, parent);
    platform::bindDialog<TemplateNameDialog>(dialogs, stapel.RBuchung(), parent);
    // Each request builds a fresh dialog on the stack and blocks in exec until it is closed.
    dialogs.bind(texte, [parent, &texts](TBTexte& logic) {
        BookingTextsDialog dialog(logic, texts, parent);
        dialog.exec();
    });
    dialogs.bind(templates, [parent, &texts](TReturnBuchung& logic) {
        TemplateListDialog dialog(logic, texts, parent);
        dialog.exec();
    });
    // The window is a child of parent. QPointer lets each callback find out that it has been
    // destroyed and then do nothing.
    QPointer<BookingStapelWindow> window = new BookingStapelWindow(stapel, layouts, texts, parent);
    stapel.setWindow({[window] {
                          if (window)
                              window->show();
                      },
                      [window] {
                          if (!window)
                              return;
                          window->refresh();
                          window->raise();
                          window->activateWindow();
                      },
                      [window] {
                          if (window)
                              window->close();
                      }});
}

}  // namespace journal
