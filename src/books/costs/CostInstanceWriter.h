#pragma once

#include "platform/db/Statement.h"

#include <QString>

namespace platform::db {
class Connection;
}

namespace books {

// What a cost instance is in `Kosten_ST`: a cost centre (`ST` 0) or a cost object (`ST` 1).
enum class CostInstanceKind { Centre = 0, Object = 1 };

struct CostInstance {
    int KS_Nr = 0;
    QString KS_Name;
    CostInstanceKind ST = CostInstanceKind::Centre;
    QString Bemerkung;
};

// Why a cost instance may not be deleted: postings (of any batch state) or cost-booking lines name
// it, or a distribution key's line does.
enum class CostInstanceUse { None, Postings, DistributionKey };

// The writes of `Kosten_ST`. An insert refuses a number in use, also one that a concurrent writer
// took a moment before (the primary key answers); a delete checks the rows that name the instance
// and removes it in one transaction, so no posting or key line is left naming a missing instance.
//
//     CostInstanceWriter writer(connection);
//     writer.insert({.KS_Nr = 100, .KS_Name = "Werkstatt"});     // Inserted
//     writer.insert({.KS_Nr = 100, .KS_Name = "Lager"});         // NumberInUse, nothing written
//     writer.remove(100);                                         // CostInstanceUse::None: deleted
class CostInstanceWriter {
public:
    explicit CostInstanceWriter(platform::db::Connection& connection);

    enum class InsertResult { Inserted, NumberInUse };
    InsertResult insert(const CostInstance& instance);

    // What names the instance now; None when nothing does.
    CostInstanceUse useOf(int ksNr);
    // Deletes the instance unless something names it (then returns that and writes nothing); in a
    // transaction of its own. Database errors propagate.
    CostInstanceUse remove(int ksNr);

private:
    bool exists(int ksNr);

    platform::db::Connection& connection_;
    platform::db::Statement exists_;
    platform::db::Statement insert_;
    platform::db::Statement postings_;
    platform::db::Statement keyLines_;
    platform::db::Statement delete_;
};

}  // namespace books
