/*
 * Runs several posting sessions against one shared database at once and gathers counts, failures
 * and timings. Each thread builds its own Writer, which owns a TestContext, attaches its
 * connection, loads the accounts and starts a Poster. The threads then wait at a shared counter
 * until every writer has set up, so posting starts together and the clock covers only the posting.
 * All results go into one WriterRun under a mutex.
 */
#include "support/ConcurrentWriters.h"

#include "support/PostingBookkeeping.h"
#include "support/TestContext.h"

#include "books/Context.h"
#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "posting/Poster.h"
#include "posting/TBuchungsErfassung.h"
#include <memory>

#include <QElapsedTimer>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

// One user: a session attached to the shared database with a poster ready to post.
class Writer {
public:
    // Settings are read and BH_Opened is set before the account loads and the poster start. If any
    // step fails, ready stays false and the short-circuit skips start.
    explicit Writer(const platform::db::ConnectionParams& database)
    {
        books::Context& session = test_.context();
        session.UniDBConnection1().attach(database);
        books::readSettingsRow(PostingBookkeeping::settings(), session.State());
        session.State().BH_Opened = true;
        ready_ = session.ContoLoader().LoadInCS() && session.ContoLoader().LoadInEroeffnungList();
        poster_ = std::make_unique<posting::Poster>(session);
        ready_ = ready_ && poster_->start();
    }
    ~Writer() { test_.context().UniDBConnection1().detach(); }

    bool ready() const { return ready_; }
    posting::PostingOutcome post(const posting::Booking& booking) { return poster_->post(booking); }

private:
    TestContext test_;
    std::unique_ptr<posting::Poster> poster_;
    bool ready_ = false;
};

}  // namespace

WriterRun runConcurrentWriters(const platform::db::ConnectionParams& database, int writers, int bookingsEach,
                               const WriterBooking& booking)
{
    WriterRun run;
    std::mutex mutex;
    std::atomic<int> waiting{writers};
    QElapsedTimer clock;
    // Appends under the same mutex as the posting loop, since every thread writes to run.failures.
    const auto fail = [&](const QString& failure) {
        const std::lock_guard<std::mutex> lock(mutex);
        run.failures << failure;
    };

    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        // w is captured by value because the loop variable moves on; everything else is captured
        // by reference and lives until the joins below.
        threads.emplace_back([&, w] {
            Writer writer(database);
            if (!writer.ready())
                fail(QStringLiteral("writer %1 did not start").arg(w));
            // Everyone attached and loaded: start together.
            if (--waiting == 0)
                clock.start();
            // A writer that failed to start still counted down above, so the others are not left
            // spinning; it leaves only after the barrier opens.
            while (waiting.load() > 0)
                std::this_thread::yield();
            if (!writer.ready())
                return;
            for (int i = 0; i < bookingsEach; ++i) {
                QElapsedTimer one;
                one.start();
                const posting::PostingOutcome outcome = writer.post(booking(w, i));
                const qint64 ms = one.elapsed();
                // The lock covers slowestMs, posted and failures, which every thread updates; the
                // timing itself is taken outside it.
                const std::lock_guard<std::mutex> lock(mutex);
                run.slowestMs = std::max(run.slowestMs, ms);
                if (outcome.committed())
                    ++run.posted;
                else
                    run.failures << QStringLiteral("writer %1, booking %2: %3 %4").arg(w).arg(i).arg(outcome.message, outcome.detail);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The clock was started by the last thread to reach the barrier, so this measures from the
    // common start to the last join.
    run.elapsedMs = clock.elapsed();
    return run;
}

}  // namespace testsupport
