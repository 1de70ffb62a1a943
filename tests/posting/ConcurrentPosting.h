#pragma once

// Users posting on the same accounts at the same moment: nobody stalls, nobody is refused, and
// every balance is exactly the sum of the bookings. Run on the embedded engine and on the server.

#include "support/ConcurrentWriters.h"
#include "support/PostingBookkeeping.h"

#include <gtest/gtest.h>

namespace postingtest {

// Two users posting opposite bookings (1000 -> 3200 and 3200 -> 1000) for `rounds` rounds each,
// then four users posting between four shared accounts; checks every booking posted, none took
// long, and the balances and book invariants.
void expectOppositeBookingsDoNotStall(testsupport::PostingBookkeeping& books, const platform::db::ConnectionParams& database,
                                      int rounds);
void expectFourWritersOnSharedAccountsAllPost(testsupport::PostingBookkeeping& books,
                                              const platform::db::ConnectionParams& database, int bookingsEach);
// Two users paying the same `items` open items at the same moment: each item is settled once, the
// other payment of it becomes a credit item, and the books balance.
void expectEachItemPaidTwiceIsSettledOnce(testsupport::PostingBookkeeping& books,
                                          const platform::db::ConnectionParams& database, int items);

}  // namespace postingtest
