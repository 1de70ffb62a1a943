/*
 * Batches units of work into one ReadCommitted transaction on a connection; the group opens on the
 * first run(), counts each unit that returns, and is committed once due() reports it full or old
 * enough.
 */
#include "platform/db/CommitGroup.h"

namespace platform::db {

CommitGroup::CommitGroup(Connection& connection, Limits limits)
    : connection_(connection)
    , limits_(limits)
{
}

CommitGroup::~CommitGroup()
{
    if (holding_ && connection_.inTransaction()) {
        try {
            connection_.rollback();
        } catch (...) {
            // The connection may already be gone; the engine discards the work then.
        }
    }
}

void CommitGroup::open()
{
    if (holding_)
        return;
    connection_.startTransaction(Isolation::ReadCommitted);
    holding_ = true;
    units_ = 0;
    opened_.start();
}

bool CommitGroup::due() const
{
    // With default limits the group is due at 32 units or after 100 ms, whichever comes first; a
    // closed group is never due.
    return holding_ && (units_ >= limits_.units || opened_.elapsed() >= limits_.open.count());
}

void CommitGroup::commit()
{
    if (!holding_)
        return;
    // Cleared before committing, so after a failed commit the destructor does not roll back again
    // and the next run() opens a fresh group.
    holding_ = false;
    try {
        connection_.commit();
    } catch (const DbError&) {
        if (connection_.inTransaction())
            connection_.rollback();
        throw;
    }
}

}  // namespace platform::db
