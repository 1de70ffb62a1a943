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
    char state[6] = {};
    fb_sqlstate(state, vector);
    std::vector<long> gdsCodes;
    for (const ISC_STATUS* arg = vector; *arg != isc_arg_end; arg += 2) {
        if (arg[0] == isc_arg_gds)
            gdsCodes.push_back(static_cast<long>(arg[1]));
        else if (arg[0] == isc_arg_cstring)
            ++arg;  // a length and a pointer
    }
    return DbError(QString::fromUtf8(text).trimmed(), static_cast<int>(isc_sqlcode(vector)), gdsCode,
                   QString::fromLatin1(state, 5), std::move(gdsCodes));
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
