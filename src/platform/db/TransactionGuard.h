#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace platform::db {

// Starts an explicit transaction and rolls it back on destruction unless committed:
//
//     TransactionGuard transaction(connection);
//     writeJournalRow(...);   // throws DbError on failure -> rolled back
//     transaction.commit();
//
// With Nesting::Savepoint a guard made while the connection already holds a transaction works
// under a savepoint of it: its commit releases the savepoint, its rollback returns to it, and the
// caller's transaction decides about the whole. Guards nest: each savepoint is named by its level
// (Firebird replaces a savepoint of the same name, which would leave the outer guard none).
enum class Nesting { None, Savepoint };

class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection, Isolation isolation = Isolation::ReadCommitted,
                              Nesting nesting = Nesting::None)
        : connection_(connection)
        , savepoint_(nesting == Nesting::Savepoint && connection.inTransaction())
    {
        if (!savepoint_) {
            connection_.startTransaction(isolation);
            return;
        }
        level_ = connection_.enterSavepoint();
        try {
            run(QStringLiteral("SAVEPOINT NESTED_WORK_%1"));
        } catch (...) {
            connection_.leaveSavepoint();
            throw;
        }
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
        end();
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit()
    {
        if (savepoint_)
            run(QStringLiteral("RELEASE SAVEPOINT NESTED_WORK_%1 ONLY"));
        else
            connection_.commit();
        active_ = false;
        end();
    }
    void rollback()
    {
        rollbackWork();
        active_ = false;
        end();
    }

private:
    void rollbackWork()
    {
        if (savepoint_)
            run(QStringLiteral("ROLLBACK TO SAVEPOINT NESTED_WORK_%1"));
        else
            connection_.rollback();
    }

    // The savepoint statement of this guard's level, prepared once per level and connection.
    void run(const QString& statement) { connection_.kept(statement.arg(level_)).execute(); }

    // Gives the level back, once.
    void end()
    {
        if (level_ > 0)
            connection_.leaveSavepoint();
        level_ = 0;
    }

    Connection& connection_;
    const bool savepoint_;
    int level_ = 0;
    bool active_ = true;
};

}  // namespace platform::db
