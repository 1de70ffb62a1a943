#pragma once

#include "app/ProductName.h"
#include "app/bookkeeping/DamagedBooks.h"
#include "books/datamodule/BuchhaltungRow.h"

#include <QString>

#include <optional>

namespace app {

class BookkeepingShell;
class Session;

// Opening and closing a bookkeeping: the connection, the state read from its settings row, the
// account collection, the ESR profile, the VAT rates and dunning that fall due at opening, and
// the write-back and release at closing.
class BookkeepingLifecycle {
public:
    static inline const QString ClosedCaption = kProductCaption;
    static inline const QString ClosedStatusText = QStringLiteral("   Hilfe=F1   Buchhaltung öffnen=Strg+O");
    static inline const QString OpenStatusText = QStringLiteral(
        "   Hilfe=F1   Kontenplan=Strg+P   Buchungen erfassen=Strg+E   Kontopositionen=Strg+K   Bilanz=Strg+B   "
        "ER=Strg+R   BWA=Strg+A   Debitoren=Strg+D   Kreditoren=Strg+L   Zahlbuchungen=Strg+Z");

    BookkeepingLifecycle(Session& session, BookkeepingShell& shell);

    // The open command: does nothing while a bookkeeping is open; asks for the database and opens it.
    bool SpeedButton_Open_Click();
    // Opens the bookkeeping `database` (a path, or "server/3050:path"), all or nothing: a failed
    // connection, a missing settings row, a collection that fails to load or a database error on
    // the way shows its message and leaves no bookkeeping open (connection closed, shell as before).
    // Returns whether the bookkeeping is open afterwards.
    bool openDatabase(const QString& database);
    // The close command; ends in the "no bookkeeping" state unless the write-back fails. Over a
    // connection that is gone nothing can be written: the bookkeeping closes after the message.
    bool sbCloseClick();
    // The server connection of the open bookkeeping is gone: the bookkeeping is given up without
    // writing anything, and the shell shows the "no bookkeeping" state.
    void dropLostBookkeeping();
    // Gives up the bookkeeping whose connection is gone and opens it again over a new one; false
    // (with the message of the failed opening) while the server is still out of reach.
    bool reopenAfterLostConnection();
    // Writes the invoice and dunning texts of the state back to the settings row.
    void writeBackTexts();
    // Lists the open bookkeeping's attachment as one at work (`books::OpenSessions`), for a
    // bookkeeping connected without this opening (a new one).
    void enterSession();
    // Removes it again before the bookkeeping's connection is given up; over a connection that is
    // gone or a file that refuses it the session stays listed, and the next opening checks the books.
    void leaveSession();

private:
    bool loadOpenedBookkeeping();
    // After the program did not close the bookkeeping: whether its books hold together; where not,
    // the bookkeeper is told what and where, and the last backup is offered (`restoreOffered_`).
    bool booksHoldTogether();
    // The restore dialog with the backup the bookkeeper chose to put back.
    void restore(const DamagedBooks::Backup& backup);
    void abandonOpening(const QString& captionBefore);
    // Releases the open bookkeeping in memory and on both connections, and shows the state without one.
    void release();
    bool readSettings();
    void fillCashBasisDefaults(books::BuchhaltungRow row);
    QByteArray dunningIcon();

    Session& session_;
    BookkeepingShell& shell_;
    std::optional<DamagedBooks::Backup> restoreOffered_;
};

}  // namespace app
