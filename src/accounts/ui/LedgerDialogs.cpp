/*
 * Wires the ledger logic to its Qt side. Three modal dialogs are bound by type. A modeless ledger
 * window is created once and reached only through the callbacks that the ledger stores with
 * setWindow. Each callback holds the window through a QPointer, so once the window is deleted the
 * callbacks do nothing and isShowing reports false.
 */
#include "accounts/ui/LedgerDialogs.h"

#include "accounts/ledger/TKontoPositionen.h"
#include "accounts/ui/BudgetDialogs.h"
#include "accounts/ui/KontoPositionenRangeDialog.h"
#include "accounts/ui/KontoPositionenWindow.h"

#include "books/Context.h"
#include "platform/ui/DialogBinding.h"

#include <QApplication>
#include <QPointer>

namespace accounts {

void bindLedgerDialogs(books::Context& context, TKontoPositionen& ledger, platform::grid::GridLayouts& layouts,
                       const platform::grid::GridTexts& texts, QWidget* parent)
{
    platform::ModalDialogs& dialogs = context.dialogs();
    platform::bindDialog<KontoPositionenRangeDialog>(dialogs, ledger.KontoPositionenRange(), parent);
    platform::bindDialog<SollWerteDialog>(dialogs, ledger.SollWerte(), parent);
    platform::bindDialog<EntwicklungDialog>(dialogs, ledger.Entwicklung(), parent);
    // QPointer becomes null when the window is destroyed, and every window callback below checks
    // for that.
    QPointer<KontoPositionenWindow> window =
        new KontoPositionenWindow(ledger, context.State(), context.prompts(), layouts, texts, parent);
    ledger.setWindow({.show = [window] { if (window) window->show(); },
                      .raise = [window] {
                          if (!window)
                              return;
                          window->raise();
                          // raise only restacks the window; activateWindow also gives it the
                          // keyboard focus.
                          window->activateWindow();
                      },
                      .close = [window] { if (window) window->close(); },
                      .isShowing = [window] { return window && window->isVisible(); },
                      .showData = [window](bool expandAll, bool rowsChanged) {
                          if (window)
                              window->showData(expandAll, rowsChanged);
                      },
                      .setBusy = [](bool busy) {
                          // Qt keeps override cursors on a stack, so each setBusy(true) needs a
                          // matching setBusy(false) to bring back the previous cursor.
                          if (busy)
                              QApplication::setOverrideCursor(Qt::WaitCursor);
                          else
                              QApplication::restoreOverrideCursor();
                      }});
}

}  // namespace accounts
