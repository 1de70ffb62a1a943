#pragma once

#include "books/datamodule/CBuchungRow.h"
#include "platform/db/Statement.h"

namespace journal {

// What a posted pending row leaves behind, in the posting's transaction: its `CBuchung` row
// deleted (exactly one) and its cost booking with the cost postings made final (`Stapel` = 0).
// Throws on a database error.
class PendingRowCompletion {
public:
    explicit PendingRowCompletion(platform::db::Connection& connection);

    // False when the row is gone already or held by another user's run (it posted the row or is
    // posting it): nothing changed then.
    bool complete(const books::CBuchungRow& row);

private:
    platform::db::Statement QryDeleteRow;
    platform::db::Statement QryUnSetStapelKostenbuchung;
    platform::db::Statement QryUnSetStapelKSTPositions;
};

}  // namespace journal
