#pragma once

#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"

#include <vector>

namespace books {

// Cost centres, cost objects and cost bookings.
class CostStore {
public:
    explicit CostStore(platform::db::Connection& connection);

    void DeleteKostenBuchung(int kBuchungNr);
    // `Kosten_ST` rows of cost centres (ST = 0) and cost objects (ST = 1).
    std::vector<KostenStelleRow> GetKostenStellen();
    std::vector<KostenStelleRow> GetKostenTraeger();

private:
    std::vector<KostenStelleRow> readKostenStellen(platform::db::Statement& statement);

    platform::db::Statement QryDeleteKostenBuchung;
    platform::db::Statement QryGetKostenStellen;
    platform::db::Statement QryGetKostenTraeger;
};

}  // namespace books
