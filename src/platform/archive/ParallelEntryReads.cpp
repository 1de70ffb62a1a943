/*
 * Shares the entries out to worker threads through a counter under one mutex. Each worker opens
 * its own archive handle and calls `work` entry by entry. Meanwhile the calling thread waits on a
 * condition variable and reports progress from an atomic byte count. A failure sets `stop`, which
 * ends the other workers at their next progress call or their next entry. The first failure is
 * kept and rethrown only after every thread is joined.
 */
#include "platform/archive/ParallelEntryReads.h"

#include "platform/archive/ZipErrors.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace platform::archive {

namespace {

// Unwinds a worker once another one has failed.
struct Stopped {};

}  // namespace

void readEntriesInParallel(const QString& archivePath, std::vector<EntryToRead> entries, const EntryWork& work,
                           const ArchiveProgress& progress)
{
    // Largest first; the sort is stable, so entries of equal size keep their given order.
    std::stable_sort(entries.begin(), entries.end(), [](const EntryToRead& a, const EntryToRead& b) { return a.size > b.size; });
    double total = 0;
    for (const EntryToRead& entry : entries)
        total += static_cast<double>(entry.size);

    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t running = 0;
    std::exception_ptr failure;
    std::atomic<bool> stop = false;
    std::atomic<std::int64_t> done = 0;

    const auto worker = [&] {
        try {
            const ZipArchive archive = openForReading(archivePath);
            // Throwing Stopped from inside `work` unwinds a worker in the middle of an entry once
            // another worker has failed.
            const auto advanced = [&](std::int64_t bytes) {
                if (stop)
                    throw Stopped{};
                done += bytes;
                changed.notify_one();
            };
            for (;;) {
                std::size_t mine = 0;
                {
                    std::lock_guard lock(mutex);
                    if (stop || next >= entries.size())
                        break;
                    mine = next++;
                }
                work(archive.get(), entries[mine].index, advanced);
            }
        } catch (const Stopped&) {
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        {
            std::lock_guard lock(mutex);
            --running;
        }
        changed.notify_all();
    };

    // No entries means no threads: running is 0, the wait loop never runs and no progress is
    // reported.
    const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), entries.size());
    std::vector<std::thread> pool;
    running = threads;
    for (std::size_t i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    const auto joinAll = [&] {
        for (std::thread& thread : pool)
            thread.join();
    };
    // Starting at -1 makes the first report go out even at 0 bytes.
    std::int64_t reported = -1;
    try {
        std::unique_lock lock(mutex);
        while (running > 0) {
            // Waking every 100 ms as well as on each notify means a missed notify only delays a
            // report.
            changed.wait_for(lock, std::chrono::milliseconds(100));
            const std::int64_t now = done;
            if (progress && total > 0 && now != reported && !stop) {
                reported = now;
                // progress is called without the lock so workers can keep claiming entries; if it
                // throws, the workers are stopped and joined before the exception leaves.
                lock.unlock();
                progress(static_cast<double>(now) / total);
                lock.lock();
            }
        }
    } catch (...) {
        stop = true;
        joinAll();
        throw;
    }
    joinAll();
    if (failure)
        std::rethrow_exception(failure);
    // A final report covers bytes finished after the last report inside the loop.
    if (progress && total > 0 && done != reported)
        progress(static_cast<double>(done) / total);
}

}  // namespace platform::archive
