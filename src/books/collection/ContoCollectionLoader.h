#pragma once

#include "books/BooksChanged.h"
#include "books/collection/TContoCollection.h"

#include <functional>
#include <memory>
#include <set>

namespace platform {
class Prompts;
}

namespace books {

class TDataModule1;

// The loaders of the account collection. Each reads into a new list and swaps it in only when the
// whole read succeeded: a failed load shows `messages::kDbError`, returns false and leaves the
// previous list as it was, so a half-read chart never makes an existing account number look free.
// Every row goes into the list of its own column class; rows of other classes are skipped.
class ContoCollectionLoader {
public:
    // `collection` is the session's holder: empty while no bookkeeping is open.
    ContoCollectionLoader(TDataModule1& dataModule, platform::Prompts& prompts,
                          std::unique_ptr<TContoCollection>& collection);

    // Builds the whole collection except the opening accounts.
    bool LoadInCS();
    bool LoadInAktivenList() { return loadChartList(ColumnClass::Assets); }
    bool LoadInPassivenList() { return loadChartList(ColumnClass::Liabilities); }
    bool LoadInAufwandList() { return loadChartList(ColumnClass::Expense); }
    bool LoadInErtragList() { return loadChartList(ColumnClass::Revenue); }
    bool LoadInDebitorenList();
    bool LoadInKreditorenList();
    bool LoadInKSList();
    bool LoadInEroeffnungList();
    // Brings the balances of the accounts a committed write touched up to date: the balances the
    // write reported, the others read again. Accounts the collection does not hold are passed
    // over. Throws on a database error.
    void refreshBalances(const BooksChange& change);

    // The chart-of-accounts editor fills its trees and shows itself modally; the editor's
    // subsystem installs this when it exists.
    void setChartEditor(std::function<void()> loadInTreeAndShow) { chartEditor_ = std::move(loadInTreeAndShow); }
    bool hasChartEditor() const { return static_cast<bool>(chartEditor_); }
    // Refills the editor's trees and shows it; false when no editor is installed.
    bool LoadTree();

private:
    bool loadChartList(ColumnClass spalte);
    // Runs a read; on a database error shows the message and returns false.
    bool guarded(const std::function<void()>& read);

    TDataModule1& dataModule_;
    platform::Prompts& prompts_;
    std::unique_ptr<TContoCollection>& collection_;
    std::function<void()> chartEditor_;
};

}  // namespace books
