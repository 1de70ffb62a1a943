/*
 * Sleeps 1 to 9 milliseconds times the attempt number, so attempt 3 waits 3 to 27 milliseconds.
 */
#include "platform/db/LockConflictRetry.h"

#include <QRandomGenerator>

#include <chrono>
#include <thread>

namespace platform::db {

void pauseAfterLockConflict(int attempt)
{
    const int milliseconds = static_cast<int>(QRandomGenerator::global()->bounded(1, 10)) * attempt;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform::db
