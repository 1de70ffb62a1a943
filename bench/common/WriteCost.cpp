/*
 * Measures and prints the cost of writing bookings. `measureWrites` wraps one stretch of work with
 * engine counters, a page-write counter and both timers; `bareBaseline` uses it on plain prepared
 * statements to get the reference that other writers are compared against. The results are printed
 * directly with `printCost`, or recorded per round with `recordCost` under names derived from the
 * writer and later summarised by `printCosts`.
 */
#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/WriteModes.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace benchsupport {

WriteCost measureWrites(platform::db::Connection& connection, int bookings, const std::function<void()>& work)
{
    // The engine snapshot is taken before the page counter is created, so its difference also
    // covers what that counter's setup and the closing snapshot cost.
    const EngineWork before = EngineWork::of(connection);
    const testsupport::PageWriteCount pages(connection);
    const Timing timing = timingOf(work);
    // The closing engine snapshot is read only after `timingOf` returns, so its own fetches are
    // never timed; `perUnit(1)` fills the total that `pageWritesPerBooking` later divides by the
    // bookings.
    return {bookings, timing.ms, pages.perUnit(1), timing.cpuMs, EngineWork::of(connection) - before};
}

WriteCost bareBaseline(int count, const std::function<BareBooking(int)>& make)
{
    // Each call builds a fresh bookkeeping, so the baseline never writes into books left behind by
    // an earlier round.
    testsupport::PostingBookkeeping books;
    BareBookings bare(books.connection());
    return measureWrites(books.connection(), count, [&] {
        for (int i = 0; i < count; ++i)
            bare.write(make(i));
    });
}

void printCostHeader()
{
    std::printf("%-22s %9s %10s %12s %8s %20s\n", "writer", "bookings", "ms", "ms/booking", "vs bare",
                "page writes/booking");
}

void printCost(const char* writer, const WriteCost& cost, const WriteCost& bare)
{
    const std::optional<double> pages = cost.pageWritesPerBooking();
    std::printf("%-22s %9d %10.0f %12.3f %8.2f %20s\n", writer, cost.bookings, cost.ms, cost.msPerBooking(),
                cost.ratioTo(bare), pages ? qPrintable(QString::number(*pages, 'f', 1)) : "n/a");
    std::fflush(stdout);
}

namespace {

std::string msFigure(const std::string& writer)
{
    return writer + ", ms/booking";
}

std::string pagesFigure(const std::string& writer)
{
    return writer + ", page writes/booking";
}

}  // namespace

std::string vsBare(const std::string& writer)
{
    return writer + " / bare";
}

void recordCost(Rounds& rounds, const std::string& writer, const WriteCost& cost, const WriteCost& bare)
{
    // Each writer records up to three figures per round; the page figure is left out when the
    // pages could not be counted, and printCosts checks for it separately.
    rounds.record(msFigure(writer), cost.msPerBooking());
    rounds.record(vsBare(writer), cost.ratioTo(bare));
    if (const std::optional<double> pages = cost.pageWritesPerBooking())
        rounds.record(pagesFigure(writer), *pages);
}

void printCosts(const Rounds& rounds, const std::vector<std::string>& writers)
{
    std::printf("%-22s %12s %8s %22s %20s\n", "writer", "ms/booking", "vs bare",
                qPrintable(QStringLiteral("%1 rounds vs bare").arg(rounds.count())), "page writes/booking");
    for (const std::string& writer : writers) {
        // `recordCost` always records the ratio together with the time per booking, so a writer
        // with a ratio also has its time figure.
        if (!rounds.has(vsBare(writer))) {
            std::printf("%-22s not measured\n", writer.c_str());
            continue;
        }
        const Samples& ratio = rounds.samples(vsBare(writer));
        const Samples* pages = rounds.has(pagesFigure(writer)) ? &rounds.samples(pagesFigure(writer)) : nullptr;
        std::printf("%-22s %12.3f %8.2f %13.2f to %5.2f %20s\n", writer.c_str(), rounds.samples(msFigure(writer)).median(),
                    ratio.median(), ratio.lowest(), ratio.highest(),
                    pages ? qPrintable(QString::number(pages->median(), 'f', 1)) : "n/a");
    }
    std::fflush(stdout);
}

}  // namespace benchsupport
