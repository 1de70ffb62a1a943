#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace testsupport {

// Runs one step of a benchmark and prints its time in one aligned line:
//
//     timed("insert 100,000 ledger rows (setup)", [&] { fill(connection); });
//     insert 100,000 ledger rows (setup)                         1829 ms
inline qint64 timed(const char* step, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const qint64 elapsed = timer.elapsed();
    std::printf("%-56s %8lld ms\n", step, static_cast<long long>(elapsed));
    std::fflush(stdout);
    return elapsed;
}

}  // namespace testsupport
