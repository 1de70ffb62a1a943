#pragma once

#include "platform/db/DbError.h"

namespace platform::db {

// How often a unit of work runs before its lock conflict is reported.
inline constexpr int kLockConflictAttempts = 6;

// Waits a short, random while before attempt `attempt + 1`, longer after each attempt, so that
// writers that collided do not collide again in step.
void pauseAfterLockConflict(int attempt);

// Runs a unit of work that opens and ends its own transaction, and runs it again from the start
// when it failed on a lock conflict (DbError::isLockConflict): the failed transaction has been
// rolled back by then, so nothing of it stays. After kLockConflictAttempts the conflict is thrown.
//
//     const int nr = retryOnLockConflict([&] {
//         TransactionGuard transaction(connection);
//         const int nr = journal.write(entry);
//         transaction.commit();
//         return nr;
//     });
template <typename Work>
decltype(auto) retryOnLockConflict(Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError& error) {
            if (!error.isLockConflict() || attempt >= kLockConflictAttempts)
                throw;
        }
        pauseAfterLockConflict(attempt);
    }
}

}  // namespace platform::db
