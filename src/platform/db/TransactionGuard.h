#pragma once

#include "platform/db/Connection.h"

namespace platform::db {

// Starts an explicit transaction and rolls it back on destruction unless committed:
//
//     TransactionGuard transaction(connection);
//     writeJournalRow(...);   // throws DbError on failure -> rolled back
//     transaction.commit();
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection, Isolation isolation = Isolation::ReadCommitted)
        : connection_(connection)
    {
        connection_.startTransaction(isolation);
    }
    ~TransactionGuard()
    {
        if (active_ && connection_.inTransaction()) {
            try {
                connection_.rollback();
            } catch (...) {
                // The connection may already be gone; the engine discards the work then.
            }
        }
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit()
    {
        connection_.commit();
        active_ = false;
    }
    void rollback()
    {
        connection_.rollback();
        active_ = false;
    }

private:
    Connection& connection_;
    bool active_ = true;
};

}  // namespace platform::db
