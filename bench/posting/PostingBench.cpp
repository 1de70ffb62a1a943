// Posts 2,000 bookings, half plain and half with VAT, through the posting engine into an embedded
// bookkeeping (followed by invoices and payments of open items), and writes the same journal rows,
// ledger rows and balance increments with bare prepared statements in one transaction per booking
// into a second one; prints their ratio and the page writes per booking, each the median of five
// rounds after a warm-up, with forced writes on (1,000 bookings, fewer open items) and then off. Then
// the contended run, with forced writes off: one, two and four writers, each with a connection of
// its own, post the same kind of bookings on the same accounts at the same moment; it prints the
// bookings per second against the single writer and the slowest booking. Every book must keep the
// book invariants.

#include "OpenItemRun.h"

#include "support/ConcurrentWriters.h"
#include "support/PostingBookkeeping.h"
#include "support/TestServer.h"
#include "support/WriteModes.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/BareBookings.h"
#include "common/WriteCost.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <optional>

using namespace testsupport;
using benchsupport::BareBooking;
using benchsupport::BareBookings;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::recordCost;

namespace {

constexpr benchsupport::Sized kBookings{2000, 40};
constexpr benchsupport::Sized kForcedBookings{1000, 20};
constexpr OpenItemScale kForcedOpenItems{20, 400};
constexpr OpenItemScale kChecksOpenItems{2, 40};
// A chart of realistic size: accounts and partners beside the fixture's own.
constexpr benchsupport::Sized kFillerAccounts{600, 20};

struct Booking {
    QDate date;
    Money amount;
    bool vat = false;      // 1020 / 3200 with V77, else 4000 / 1020 without VAT
};

Booking booking(int i)
{
    const QDate date = QDate(2025, 1, 1).addDays(i % 365);
    const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
    return {date, amount, i % 2 == 1};
}

void addFiller(PostingBookkeeping& books)
{
    for (int i = 0; i < kFillerAccounts; ++i)
        books.addKonto(30000 + i, QStringLiteral("Konto %1").arg(i), 1 + i % 4);
}

// The engine's request for booking `i`: 1020 / 3200 with V77, or 4000 / 1020 without VAT.
posting::Booking engineRequest(PostingBookkeeping& books, int i)
{
    const Booking b = booking(i);
    auto request = b.vat ? books.request(1020, 3200, "0", QStringLiteral("V77")) : books.request(4000, 1020, "0");
    request.BelegDatum = b.date;
    request.BasisBetrag = b.amount;
    request.Beleg_Nr = QString::number(i + 1);
    return request;
}

// Posts `count` bookings through the engine; false (with a line) when one is not posted.
bool postThroughEngine(PostingBookkeeping& books, int count)
{
    for (int i = 0; i < count; ++i) {
        const auto outcome = books.post(engineRequest(books, i));
        if (!outcome.committed()) {
            std::printf("booking %d not posted: %s %s\n", i, qPrintable(outcome.message), qPrintable(outcome.detail));
            return false;
        }
    }
    return true;
}

// The rows the engine writes for booking `i`, by bare prepared statements.
benchsupport::BareBooking bareBooking(int i)
{
    const Booking b = booking(i);
    const QString beleg = QString::number(i + 1);
    return b.vat ? BareBooking::withVat(b.date, beleg, 1020, 3200, b.amount, QStringLiteral("V77"), 2200,
                                        BareBooking::Tax::Output)
                 : BareBooking::plain(b.date, beleg, 4000, 1020, b.amount);
}

// Prints what breaks the book invariants; true when nothing does.
bool booksBalance(const PostingBookkeeping& books, const char* which)
{
    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("%s books: %s\n", which, qPrintable(violation));
    return violations.isEmpty();
}

// One round: an engine run and a bare run of `count` bookings, each into a fresh bookkeeping of the
// same chart, timed in turns; the engine's books go on to the open-item run.
void round(benchsupport::Rounds& rounds, int count, const OpenItemScale& openItems, int index)
{
    PostingBookkeeping bareBooks;
    addFiller(bareBooks);
    BareBookings bare(bareBooks.connection());
    PostingBookkeeping engineBooks;
    addFiller(engineBooks);
    engineBooks.reload();

    WriteCost bareCost;
    WriteCost engineCost;
    bool posted = false;
    const auto writeBare = [&] {
        benchsupport::settleDisk();
        bareCost = measureWrites(bareBooks.connection(), count, [&] {
            for (int i = 0; i < count; ++i)
                bare.write(bareBooking(i));
        });
    };
    const auto postEngine = [&] {
        benchsupport::settleDisk();
        engineCost = measureWrites(engineBooks.connection(), count, [&] { posted = postThroughEngine(engineBooks, count); });
    };
    benchsupport::bothInTurn(index, writeBare, postEngine);

    bool same = posted && engineBooks.rows("KontoPosition") == bareBooks.rows("KontoPosition");
    for (int konto : {1020, 2200, 3200, 4000})
        same = same && engineBooks.saldo(konto) == bareBooks.saldo(konto);
    rounds.check(same, "the engine and the bare writes leave the same rows and balances");
    rounds.check(booksBalance(bareBooks, "bare") && booksBalance(engineBooks, "engine"), "both books are sound");
    rounds.check(engineBooks.prompts().messages().empty(), "no message while posting");
    rounds.record("engine, bookings/s", 1000.0 / engineCost.msPerBooking());
    recordCost(rounds, "bare", bareCost, bareCost);
    recordCost(rounds, "engine", engineCost, bareCost);
    if (posted)
        runOpenItems(rounds, engineBooks, openItems, engineCost, bareCost);
}

bool mainRuns(const WriteMode& mode)
{
    // Forced writes cost a disk write per page: fewer bookings and items keep that run within minutes.
    const int count = mode.forced ? kForcedBookings : kBookings;
    const OpenItemScale openItems = benchsupport::checksOnly() ? kChecksOpenItems
                                    : mode.forced                ? kForcedOpenItems
                                                                 : OpenItemScale{};
    std::printf("bookings a round %d (half with VAT), chart of %d accounts\n", count, kFillerAccounts + 18);
    if (mode.forced)
        std::printf("(fewer bookings and open items than without forced writes: every commit waits for the disk)\n");
    benchsupport::Rounds rounds;
    rounds.run([&](int index) { round(rounds, count, openItems, index); });
    rounds.print("engine, bookings/s", benchsupport::Aim::none(), "/s");
    rounds.print("engine / bare", benchsupport::Aim::none());
    benchsupport::printCosts(rounds, {"bare", "engine"});
    printOpenItems(rounds, openItems);
    return rounds.sound();
}

constexpr benchsupport::Sized kContendedBookings{4000, 80};

// `writers` writers sharing kContendedBookings bookings on the accounts every booking touches,
// through the embedded engine or the test server; prints the figures against the single writer's
// rate and returns the rate, or -1 when a booking failed or the books broke.
double contended(int writers, double singleRate, const std::optional<TestServer>& server)
{
    PostingBookkeeping books;
    addFiller(books);
    std::unique_ptr<ServerDatabaseCopy> copy;
    if (server) {
        books.connection().detach();
        copy = std::make_unique<ServerDatabaseCopy>(*server, books.databaseParams().database);
        books.connection().attach(copy->params());
    }
    const int each = kContendedBookings / writers;
    const WriterRun run = runConcurrentWriters(copy ? copy->params() : books.databaseParams(), writers, each,
                                               [&](int writer, int index) { return engineRequest(books, writer * each + index); });
    for (const QString& failure : run.failures)
        std::printf("%s\n", qPrintable(failure));
    const bool sound = booksBalance(books, "contended") && run.failures.isEmpty() && run.posted == writers * each;
    if (copy) {
        books.connection().detach();
        copy.reset();
        books.connection().attach(books.databaseParams());
    }
    const double rate = run.bookingsPerSecond();
    std::printf("%-8s %-8d %10d %12lld %12.0f %10.2f %12lld %6s\n", server ? "server" : "embedded", writers, run.posted,
                static_cast<long long>(run.elapsedMs), rate, singleRate > 0 ? rate / singleRate : 1.0,
                static_cast<long long>(run.slowestMs), sound ? "yes" : "NO");
    return sound ? rate : -1.0;
}

bool contendedRuns(const std::optional<TestServer>& server)
{
    const double single = contended(1, 0.0, server);
    bool sound = single > 0;
    for (int writers : {2, 4})
        sound = contended(writers, single, server) > 0 && sound;
    return sound;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);

    const bool same = forEachWriteMode(mainRuns);
    std::printf("\ncontended: %d bookings on shared accounts, each writer with a connection of its own, forced writes off\n",
                int{kContendedBookings});
    std::printf("%-8s %-8s %10s %12s %12s %10s %12s %6s\n", "engine", "writers", "bookings", "ms", "per second",
                "vs one", "slowest ms", "sound");
    bool contendedSound = contendedRuns(std::nullopt);
    // Through the server too, when scripts/firebird-server.sh runs it; a server that does not answer skips the
    // step rather than ending the benchmark.
    std::fflush(stdout);
    if (benchsupport::checksOnly()) {
        std::printf("server: skipped in the checks (the server tests run apart)\n");
    } else if (const auto server = TestServer::find()) {
        try {
            contendedSound = contendedRuns(server) && contendedSound;
        } catch (const platform::db::DbError& error) {
            std::printf("server: skipped, the test server does not answer (%s)\n", qPrintable(error.message()));
        }
    } else {
        std::printf("server: skipped, no test server (scripts/firebird-server.sh start)\n");
    }
    return same && contendedSound ? 0 : 1;
}
