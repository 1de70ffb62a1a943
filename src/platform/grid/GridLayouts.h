#pragma once

#include "platform/core/ProgramFolder.h"
#include "platform/grid/GridLayout.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class Prompts;
}

namespace platform::grid {

// The grid views whose layouts the program keeps in layout files of the program folder.
enum class LayoutView {
    Journal,          // main window, journal page: dgBuchungenDBTableView1
    PendingBookings,  // batch window: cxGrid1DBTableView1
    CostPositions,    // batch window: cxGridDBTableView1
    LedgerAccounts,   // ledger window: cxGrid4DBTableView3
    LedgerRows,       // ledger window: cxGrid4DBTableView4
    Debtors,          // debtor window: cxGrid2DBTableView1
    DebtorItems,      // debtor window: cxGrid2DBTableView2
    Creditors,        // creditor window: cxGrid2DBTableView1
    CreditorItems,    // creditor window: cxGrid2DBTableView2
    BalanceSheet,     // main window, balance page: cxGridBilanzADBTableView1
    IncomeStatement,  // main window, income statement page: cxGridDBTableView1
};

// The layouts of the program's main grids, saved by "Tabelleneinstellungen speichern" and
// restored when a bookkeeping is opened or created. The layouts belong to the workstation, not
// to a bookkeeping: the same files serve every bookkeeping.
//
// Windows attach their views once; a layout read for a view that is not attached yet is
// applied when it attaches.
class GridLayouts {
public:
    // Called with true before and false after a view's layout is restored (the journal uses
    // it to ignore the sorting that the restore brings).
    using RestoreHook = std::function<void(bool restoring)>;

    explicit GridLayouts(ProgramFolder folder);

    void attach(LayoutView view, LayoutTarget& target, RestoreHook hook = {});
    void detach(LayoutView view);

    static QString fileName(LayoutView view);
    QString filePath(LayoutView view) const;

    // "Tabelleneinstellungen speichern": writes the eleven files in their order, each from
    // scratch, then confirms. A file that cannot be written stops the command with its error:
    // the files before it stay, no later one is written, no confirmation. Without any grid
    // nothing is written and it says so. Returns whether all were written.
    bool saveAll(Prompts& prompts);
    // At opening: the two statement layouts with their filter, then, only when
    // "cxGridProperties_a.ini" exists, the journal, batch, ledger, debtor and creditor layouts.
    void restoreAtOpening();
    // At creation: when "cxGridProperties_a.ini" exists, the journal, ledger, debtor and
    // creditor layouts.
    void restoreAtCreation();

    static const QString& savedMessage();
    // The confirmation when only some grids are there: it names the tables written (non-empty).
    static QString savedMessage(const QStringList& tables);
    // Said instead when no grid is attached and no layout waits: nothing was written.
    static const QString& nothingToSaveMessage();

private:
    struct Attached {
        LayoutTarget* target = nullptr;
        RestoreHook hook;
    };

    void restore(const std::vector<LayoutView>& views);
    void apply(LayoutView view, const GridLayout& layout);

    ProgramFolder folder_;
    std::map<LayoutView, Attached> attached_;
    std::map<LayoutView, GridLayout> waiting_;  // read for views not attached yet
};

}  // namespace platform::grid
