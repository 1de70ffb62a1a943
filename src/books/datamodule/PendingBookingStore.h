#pragma once

#include "books/datamodule/CBuchungRow.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace books {

// The columns of `CBuchung` in table order, for reads, writes and grids alike.
const platform::db::ColumnMap<CBuchungRow>& CBuchungColumns();

// Reads and writes of the pending bookings. Writers run in the caller's transaction when one is
// open and throw on a database error.
class PendingBookingStore {
public:
    explicit PendingBookingStore(platform::db::Connection& connection);

    // Every pending row, in the order they were entered (by number).
    std::vector<CBuchungRow> readAll();
    // The pending rows the connection's user saved (`Benutzer`), by number: that user's batch.
    std::vector<CBuchungRow> readOwn();
    std::optional<CBuchungRow> read(int cBuchungNr);
    int count();
    void insert(const CBuchungRow& row);
    // False when no row has the number (it was deleted meanwhile).
    bool update(const CBuchungRow& row);
    bool remove(int cBuchungNr);

private:
    platform::db::Statement QryReadAll;
    platform::db::Statement QryReadOwn;
    platform::db::Statement QryRead;
    platform::db::Statement QryCount;
    platform::db::Statement QryInsert;
    platform::db::Statement QryUpdate;
    platform::db::Statement QryDelete;
};

}  // namespace books
