#pragma once

#include "platform/db/Connection.h"

#include <atomic>

namespace platform::db {

// Starts an explicit transaction and rolls it back on destruction unless committed:
//
//     TransactionGuard transaction(connection);
//     writeJournalRow(...);   // throws DbError on failure -> rolled back
//     transaction.commit();
//
// With Nesting::Savepoint a guard made while the connection already holds a transaction works
// under a savepoint of it: its commit releases the savepoint, its rollback returns to it, and the
// caller's transaction decides about the whole. Guards nest: each savepoint has a name of its own
// (Firebird replaces a savepoint of the same name, which would leave the outer guard none).
enum class Nesting { None, Savepoint };

class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection, Isolation isolation = Isolation::ReadCommitted,
                              Nesting nesting = Nesting::None)
        : connection_(connection)
        , savepoint_(nesting == Nesting::Savepoint && connection.inTransaction())
    {
        if (savepoint_)
            connection_.executeInTransaction(QStringLiteral("SAVEPOINT ") + savepointName_);
        else
            connection_.startTransaction(isolation);
    }
    ~TransactionGuard()
    {
        if (active_ && connection_.inTransaction()) {
            try {
                rollbackWork();
            } catch (...) {
                // The connection may already be gone; the engine discards the work then.
            }
        }
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit()
    {
        if (savepoint_)
            connection_.executeInTransaction(QStringLiteral("RELEASE SAVEPOINT %1 ONLY").arg(savepointName_));
        else
            connection_.commit();
        active_ = false;
    }
    void rollback()
    {
        rollbackWork();
        active_ = false;
    }

private:
    void rollbackWork()
    {
        if (savepoint_)
            connection_.executeInTransaction(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName_);
        else
            connection_.rollback();
    }

    static QString nextSavepointName()
    {
        static std::atomic<unsigned> counter{0};
        return QStringLiteral("NESTED_WORK_%1").arg(++counter);
    }

    Connection& connection_;
    const bool savepoint_;
    const QString savepointName_ = savepoint_ ? nextSavepointName() : QString();
    bool active_ = true;
};

}  // namespace platform::db
