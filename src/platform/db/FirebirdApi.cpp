#include "platform/db/FirebirdApi.h"

#include <ibase.h>

namespace platform::db::fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider* provider()
{
    // The dispatcher picks the embedded engine for a plain path and the remote provider for
    // "host/port:path".
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

DbError toDbError(const Firebird::IStatus* status)
{
    char text[2048] = {};
    util()->formatStatus(text, sizeof text - 1, const_cast<Firebird::IStatus*>(status));
    const ISC_STATUS* vector = const_cast<Firebird::IStatus*>(status)->getErrors();
    const long gdsCode = (vector[0] == isc_arg_gds) ? static_cast<long>(vector[1]) : 0;
    // Every code of the vector: a lock time-out or an update conflict comes second, after isc_deadlock.
    std::vector<long> codes;
    for (const ISC_STATUS* arg = vector; *arg != isc_arg_end;) {
        if (arg[0] == isc_arg_gds)
            codes.push_back(static_cast<long>(arg[1]));
        arg += arg[0] == isc_arg_cstring ? 3 : 2;
    }
    char state[6] = {};
    fb_sqlstate(state, vector);
    return DbError(QString::fromUtf8(text).trimmed(), static_cast<int>(isc_sqlcode(vector)), gdsCode,
                   QString::fromLatin1(state, 5), std::move(codes));
}

void endTransaction(Firebird::ITransaction* transaction, bool commit)
{
    try {
        guarded([&] {
            Status status;
            if (commit)
                transaction->commit(&status);
            else
                transaction->rollback(&status);
        });
    } catch (const DbError&) {
        bool rolledBack = false;
        if (commit) {
            try {
                guarded([&] {
                    Status status;
                    transaction->rollback(&status);
                });
                rolledBack = true;
            } catch (const DbError&) {
                // The commit's error is the one to report.
            }
        }
        // Nothing more can end it from here; the interface at least is not kept.
        if (!rolledBack)
            transaction->release();
        throw;
    }
}

Status::Status()
    : status_(master()->getStatus())
    , wrapper_(status_)
{
}

Status::~Status()
{
    status_->dispose();
}

}  // namespace platform::db::fb
