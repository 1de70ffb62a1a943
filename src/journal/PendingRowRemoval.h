#pragma once

#include "books/datamodule/PendingBookingStore.h"
#include "platform/db/Statement.h"

namespace journal {

// Deletes a pending row with its whole cost booking (header, lines, cost postings), in the
// caller's transaction; throws on a database error.
class PendingRowRemoval {
public:
    explicit PendingRowRemoval(platform::db::Connection& connection);

    void remove(const books::CBuchungRow& row);
    void removeCostBooking(int kBuchungNr);

private:
    books::PendingBookingStore pending_;
    platform::db::Statement QryDeleteKostenBuchung;
    platform::db::Statement QryDeleteLines;
    platform::db::Statement QryDeletePostings;
};

}  // namespace journal
