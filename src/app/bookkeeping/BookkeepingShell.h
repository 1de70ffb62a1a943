#pragma once

#include "platform/db/ConnectionParams.h"

#include <QString>

#include <optional>

namespace books {
struct BookkeepingState;
}

namespace app {

// What opening and closing a bookkeeping need of the main window and the windows beside it.
// The main window implements it; tests use a recording stand-in.
class BookkeepingShell {
public:
    virtual ~BookkeepingShell() = default;

    // The database the user chooses ("Buchhaltung öffnen", or the server chooser in multi-user
    // mode): a file path or "server/3050:path"; nullopt when cancelled.
    virtual std::optional<QString> chooseDatabase() = 0;
    // User and password of the login for a connection to `database`.
    virtual platform::db::ConnectionParams connectionParams(const QString& database) const = 0;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setStatusText(const QString& text) = 0;

    // Menus, toolbar and the entry fields of other windows for an open bookkeeping.
    virtual void applyOpenedState(const books::BookkeepingState& state) = 0;
    // The "no bookkeeping" state, the start page active.
    virtual void applyClosedState() = 0;
    // Grid layouts of the main window and the working windows, restored at opening.
    virtual void restoreGridLayouts() = 0;
    // Closes or resets the working windows (batch entry, ledger, debtors, creditors) so that
    // none keeps accounts of a bookkeeping that is no longer open.
    virtual void closeWorkingWindows() = 0;
};

}  // namespace app
