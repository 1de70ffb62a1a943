#pragma once

#include "books/datamodule/DataRows.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace books {

// The partners or cost centres themselves (not their items or status icons), which the account
// collection holds.
enum class MasterData { Debtors, Creditors, CostCentres };

// What one committed write changed: the accounts (by number) whose balances moved and the tables
// it wrote, the balances the write left where it knows them (a listener reads the others), and the
// master data it saved, renamed or deleted. Reported only after the commit, so a listener never
// sees a change that was rolled back.
struct BooksChange {
    std::set<int> accounts;
    std::set<QString> tables;
    std::map<int, KontoSaldi> balances;
    std::set<MasterData> masterData;

    bool empty() const { return accounts.empty() && tables.empty() && masterData.empty(); }
};

// The notice that the books changed. Every writer that commits reports what it touched, after a
// successful commit only; the account collection's balances and the open working windows listen.
//
//     const int id = context.booksChanged().listen([&](const BooksChange& c) { reload(c.accounts); });
//     ...
//     context.booksChanged().forget(id);   // a listener that goes away first
class BooksChanged {
public:
    using Listener = std::function<void(const BooksChange&)>;

    int listen(Listener listener);
    void forget(int id);
    // Tells every listener, in the order they started to listen. An empty change tells nobody.
    void report(const BooksChange& change);

private:
    friend class HeldChanges;
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
    std::optional<BooksChange> held_;
};

// Holds back the reports of writers that work inside a caller's transaction, so that listeners
// hear of them once, after the caller's commit, and never of work rolled back:
//
//     books::HeldChanges held(context.booksChanged());
//     ... post many bookings in one transaction ...
//     transaction.commit();
//     held.release();      // one report of everything; going out of scope without it reports nothing
//
// Held changes nest: an inner scope released reports into the outer one, so a part of the work
// undone alone (under a savepoint) drops only its own reports.
class HeldChanges {
public:
    explicit HeldChanges(BooksChanged& notice);
    ~HeldChanges();
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

    void release();

private:
    BooksChanged& notice_;
    std::optional<BooksChange> outer_;
    bool holding_ = true;
};

}  // namespace books
