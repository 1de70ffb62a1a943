#pragma once

#include "books/BooksChanged.h"
#include "books/collection/TContoCollection.h"

#include <functional>
#include <map>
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
//
// The collection follows the books-changed notice (`followChange`): a partner saved anywhere reads
// its list again at once. After every list read again the followers are told
// (`follow`), so each open window offers what the collection now holds, and a window opened later
// starts from it:
//
//     const int id = loader.follow([&] { refillPickers(); });   // a partner saved in its dialog: refilled
//     loader.forget(id);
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
    // Reads again the lists of the master data a committed write saved (`BooksChange::masterData`:
    // debtors, creditors, cost centres and objects); a payment renewing a partner's status icons
    // reads nothing. The chart's writers read their class lists themselves.
    void followChange(const BooksChange& change);

    // `reloaded` runs after each list read again (none after a failed read); returns its id.
    int follow(std::function<void()> reloaded);
    void forget(int id);

    // The chart-of-accounts editor fills its trees and shows itself modally; the editor's
    // subsystem installs this when it exists.
    void setChartEditor(std::function<void()> loadInTreeAndShow) { chartEditor_ = std::move(loadInTreeAndShow); }
    bool hasChartEditor() const { return static_cast<bool>(chartEditor_); }
    // Refills the editor's trees and shows it; false when no editor is installed.
    bool LoadTree();

private:
    bool loadChartList(ColumnClass spalte);
    // Runs a read; on a database error shows the message and returns false. After a read that
    // succeeded the followers are told.
    bool guarded(const std::function<void()>& read);

    TDataModule1& dataModule_;
    platform::Prompts& prompts_;
    std::unique_ptr<TContoCollection>& collection_;
    std::function<void()> chartEditor_;
    std::map<int, std::function<void()>> followers_;
    int nextFollower_ = 1;
};

// Calls `reloaded` after each list of the collection read again; stops when destroyed.
class CollectionFollower {
public:
    CollectionFollower(ContoCollectionLoader& loader, std::function<void()> reloaded);
    ~CollectionFollower();
    CollectionFollower(const CollectionFollower&) = delete;
    CollectionFollower& operator=(const CollectionFollower&) = delete;

private:
    ContoCollectionLoader& loader_;
    int id_;
};

}  // namespace books
