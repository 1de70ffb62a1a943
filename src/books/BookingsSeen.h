#pragma once

#include "platform/db/Statement.h"

#include <cstdint>
#include <optional>
#include <set>

namespace platform::db {
class Connection;
}

namespace books {

// What a working window has seen of the journal: where the journal numbers stood when it last
// read what it shows. Coming to the front, the window reads again only what was booked since, by
// any window of this program or another user, and nothing while nothing was.
//
//     seen.note();              // the window read its balances and items
//     ... "Stapel buchen" pays debtor 100001 into 1020 ...
//     seen.bookedSince();       // {1020, 1100, 100001}, and seen from now on
//     seen.bookedSince();       // nullopt: nothing booked since
//
// A window notes what it has seen before it reads again, so that a message shown while it reads
// (and the window coming to the front after it) does not read once more.
class BookingsSeen {
public:
    explicit BookingsSeen(platform::db::Connection& connection);

    // The journal as it stands now counts as seen. Throws DbError.
    void note();
    // Whether anything was booked since the journal was last noted. Throws DbError.
    bool changed();
    // The accounts with ledger rows booked since the journal was last noted (a partner's own
    // account is its number), and the journal is noted; nullopt when nothing was booked. Throws
    // DbError.
    std::optional<std::set<int>> bookedSince();

private:
    std::int64_t journalNow();

    platform::db::Connection& connection_;
    platform::db::Statement accountsSince_;
    std::optional<std::int64_t> seen_;
};

}  // namespace books
