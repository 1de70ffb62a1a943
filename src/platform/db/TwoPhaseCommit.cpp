#include "platform/db/TwoPhaseCommit.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/StatementImpl.h"

namespace platform::db {

void commitTogether(Connection& first, Connection& second)
{
    Connection::Impl& one = first.impl();
    Connection::Impl& two = second.impl();
    if (!one.transaction || !two.transaction)
        throw DbError(QStringLiteral("Es ist keine Transaktion offen."));
    one.closeOpenCursors();
    two.closeOpenCursors();
    // The coordinator takes both transactions over; the connections no longer own them.
    Firebird::ITransaction* distributed = fb::guarded([&] {
        fb::Status status;
        return fb::master()->getDtc()->join(&status, one.transaction, two.transaction);
    });
    one.transaction = nullptr;
    two.transaction = nullptr;
    try {
        fb::guarded([&] {
            fb::Status status;
            distributed->commit(&status);
        });
    } catch (const DbError&) {
        try {
            fb::guarded([&] {
                fb::Status status;
                distributed->rollback(&status);
            });
        } catch (const DbError&) {
            // A transaction already prepared stays in limbo; the engine resolves it at the next attach.
        }
        throw;
    }
}

}  // namespace platform::db
