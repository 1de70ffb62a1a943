#pragma once

#include "app/bookkeeping/BookkeepingShell.h"

namespace books {
struct BookkeepingState;
}

namespace app {

class TNewBH;

// What the chart-of-accounts step needs of the main window.
class ChartStepShell {
public:
    virtual ~ChartStepShell() = default;

    // A new bookkeeping has its chart: the menus "Buchhaltung", "Buchungen", "Transaktionen",
    // "Auswertungen", "Reports", "Einstellungen" and the entries "Neue Buchungsperiode",
    // "Schliessen", "Passwort erneuern" and the table import enabled.
    virtual void enableBookkeepingMenus() = 0;
    // Both "Bilanz" entries enabled, "EüR" (`ER1`) disabled.
    virtual void enableBalanceEntries() = 0;
    // The set-up of a new bookkeeping is complete: the journal page shown; the commands for
    // bookings, debtors, creditors, accounts, balance sheet, income statement ("ER"), cost
    // centres and assets and the menus "Debitoren" and "Kreditoren" enabled; exchange rates and
    // the balance page's "Zweite Währung" exactly with `KPandFW`; VAT (`sbMWST`) unless `UStFrei`.
    virtual void completeNewBookkeeping(const books::BookkeepingState& state) = 0;
};

// What creating a bookkeeping needs of the main window, besides opening and closing.
class BookkeepingCreationShell : public BookkeepingShell, public ChartStepShell {
public:
    // The database name of the new file `fileName` ("Name.fdb") copied to `localPath`: the path
    // itself in single-user mode; server address + "/3050:" + server path + "DB/" + `fileName`
    // in multi-user mode.
    virtual QString newDatabaseName(const QString& localPath, const QString& fileName) const = 0;
    // Shows "Neue Buchhaltung" modally; its buttons call the dialog's handlers.
    virtual void showNewBookkeepingDialog(TNewBH& dialog) = 0;
    // "Effektive MwSt-Abrechnung" (`mEffMwSt`) and "Saldosteuersätze" (`mSaldo`).
    virtual void setVatStatementEntries(bool effektiv, bool saldo) = 0;
    // "Kontenrahmen" (`sbKontenrahmen`) enabled.
    virtual void enableChartCommand() = 0;
    // Menus, batch window, journal, balance and ledger columns and the currency inputs of the
    // partner dialogs for the foreign-currency and VAT switches of the new bookkeeping.
    virtual void applyNewBookkeepingPresentation(const books::BookkeepingState& state) = 0;
    // The saved layouts of the journal, the ledger window and the debtor and creditor windows,
    // when "cxGridProperties_a.ini" is in the current directory.
    virtual void restoreWorkingGridLayouts() = 0;
};

}  // namespace app
