#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>

#include <chrono>
#include <type_traits>

namespace platform::db {

// Commits a run of independent units of work in groups rather than one by one. With forced
// writes every commit writes each page it changed synchronously (about 20 for a booking: the
// journal's last index pages, the balance rows, the transaction pages); the units of a group
// share most of those pages, so the group pays them once.
//
// Each unit works under a savepoint of the group's transaction (a TransactionGuard with
// Nesting::Savepoint), so a unit that fails is undone alone and the others stand. The caller
// commits when the group is due (it holds `Limits::units` units or has been open
// `Limits::open`), and also before it shows a message, before work that opens a transaction of
// its own, after a lock conflict (so that a writer waiting for the group's rows goes on) and at
// the end of the run:
//
//     CommitGroup group(connection);
//     for (const Row& row : rows) {
//         group.run([&] {
//             TransactionGuard unit(connection, Isolation::ReadCommitted, Nesting::Savepoint);
//             post(row);
//             unit.commit();
//         });
//         if (group.due())
//             group.commit();
//     }
//     group.commit();
//
// An interrupted run (the process killed) loses the units of its open group, never part of one.
class CommitGroup {
public:
    struct Limits {
        int units = 32;
        std::chrono::milliseconds open{100};
    };

    explicit CommitGroup(Connection& connection) : CommitGroup(connection, Limits{}) {}
    CommitGroup(Connection& connection, Limits limits);
    // Rolls back a group left open (an exception ended the run).
    ~CommitGroup();
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    // Runs one unit in the open group, opening one if none is open; returns what `work` returns.
    // A unit that throws is the caller's to undo (its savepoint guard does) and is not counted.
    template <typename Work>
    decltype(auto) run(Work&& work)
    {
        open();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            ++units_;
        } else {
            decltype(auto) result = work();
            ++units_;
            return result;
        }
    }

    // Whether the open group is full or has been open long enough to be committed.
    bool due() const;
    // Commits the open group, if any. On a database error the group's units are undone and the
    // error is thrown.
    void commit();
    // Whether a group is open (units run, not yet committed).
    bool holding() const { return holding_; }

private:
    void open();

    Connection& connection_;
    Limits limits_;
    QElapsedTimer opened_;
    int units_ = 0;
    bool holding_ = false;
};

}  // namespace platform::db
