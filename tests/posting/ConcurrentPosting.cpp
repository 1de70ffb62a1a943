/*
 * Shared bodies of the concurrency tests, run on whatever connection parameters the caller passes.
 * Each body first prepares its bookings through the bookkeeping fixture. It then has
 * testsupport::runConcurrentWriters post them from several writers, choosing each request from the
 * writer number and round index. Finally it checks that every request posted without failure or
 * long waits, and that balances, row counts and book invariants match the sum of what was posted.
 */
#include "ConcurrentPosting.h"

namespace postingtest {
namespace {

using platform::Money;
using testsupport::m;

// A booking never waits for long: a lock conflict is retried within a few lock timeouts.
constexpr qint64 kSlowestAcceptableMs = 5000;

// Shared verdict on a concurrent run: the exact number of postings, no failure texts (joined one
// per line into the message) and no single posting slower than the bound.
void expectAllPosted(const testsupport::WriterRun& run, int expected)
{
    EXPECT_EQ(run.posted, expected);
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(run.slowestMs, kSlowestAcceptableMs);
}

// Any book invariant violation fails the test and is printed one per line.
void expectBooksBalance(testsupport::PostingBookkeeping& books)
{
    const QStringList violations = books.bookViolations();
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

void expectOppositeBookingsDoNotStall(testsupport::PostingBookkeeping& books, const platform::db::ConnectionParams& database,
                                      int rounds)
{
    // Each round moves 10.00 one way and 3.00 back, so after `rounds` rounds both accounts stand
    // at 7.00 per round in the sign convention saldo uses.
    const posting::Booking forth = books.request(1000, 3200, "10.00");
    const posting::Booking back = books.request(3200, 1000, "3.00");
    // Writer 0 always posts `forth` and writer 1 always `back`; the round index is ignored.
    const auto run = testsupport::runConcurrentWriters(database, 2, rounds, [&](int writer, int) {
        return writer == 0 ? forth : back;
    });
    expectAllPosted(run, 2 * rounds);
    EXPECT_EQ(books.saldo(1000), m("7.00") * rounds);
    EXPECT_EQ(books.saldo(3200), m("7.00") * rounds);
    expectBooksBalance(books);
}

void expectFourWritersOnSharedAccountsAllPost(testsupport::PostingBookkeeping& books,
                                              const platform::db::ConnectionParams& database, int bookingsEach)
{
    // Each writer goes round the four accounts in its own direction and from its own start.
    const int accounts[] = {1000, 1020, 2200, 4000};
    // Every ordered pair of distinct accounts: 4 × 4 − 4 = 12 requests, with soll as the outer
    // loop, so requests[0] is 1000 → 1020.
    std::vector<posting::Booking> requests;
    for (int soll : accounts) {
        for (int haben : accounts) {
            if (soll != haben)
                requests.push_back(books.request(soll, haben, "1.00"));
        }
    }
    const auto run = testsupport::runConcurrentWriters(database, 4, bookingsEach, [&](int writer, int index) {
        // Slot = (writer·5 + index·step) mod 12, with step 1 for even writers and 7 for odd ones.
        // Because 7 and 12 share no factor, each writer still cycles through all 12. For example,
        // writer 1 at index 2 gives (5 + 14) mod 12 = 7.
        return requests[static_cast<std::size_t>(writer * 5 + index * (writer % 2 == 0 ? 1 : 7)) % requests.size()];
    });
    expectAllPosted(run, 4 * bookingsEach);
    // One Buchung row per posting, so a retried conflict must not leave an extra row.
    EXPECT_EQ(books.rows("Buchung"), 4 * bookingsEach);
    expectBooksBalance(books);
}

void expectEachItemPaidTwiceIsSettledOnce(testsupport::PostingBookkeeping& books,
                                          const platform::db::ConnectionParams& database, int items)
{
    // Invoices R-0 … R-(items−1), each for 100.00 on debtor 100001.
    for (int i = 0; i < items; ++i)
        books.invoice(100001, QStringLiteral("R-%1").arg(i), "100.00");
    // Both writers pay the same item in the same round, so every item receives two 100.00 payments
    // at once.
    const auto run = testsupport::runConcurrentWriters(database, 2, items, [&](int, int index) {
        return books.payment(100001, QStringLiteral("R-%1").arg(index), "100.00");
    });
    expectAllPosted(run, 2 * items);
    for (int i = 0; i < items; ++i) {
        EXPECT_FALSE(books.item(100001, QStringLiteral("R-%1").arg(i))) << "R-" << i;
        // The surplus payment is expected as its own open item, named after the invoice with a Z-
        // prefix.
        const auto credit = books.item(100001, QStringLiteral("Z-R-%1").arg(i));
        ASSERT_TRUE(credit) << "no credit item for the second payment of R-" << i;
        EXPECT_EQ(credit->OffenerBasisBetrag, m("-100.00"));
    }
    // Per item the invoice adds 100.00 and the two payments take 200.00, leaving −100.00 each.
    EXPECT_EQ(books.saldo(100001), m("-100.00") * items);
    expectBooksBalance(books);
}

}  // namespace postingtest
