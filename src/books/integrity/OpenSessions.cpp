#include "books/integrity/OpenSessions.h"

#include "platform/db/Statement.h"

namespace books {

using platform::db::Statement;

namespace {

std::int64_t count(platform::db::Connection& connection, const QString& sql)
{
    Statement select(connection, sql);
    select.execute();
    const platform::db::ClosingRows closing(select);
    return select.next() ? select.getInt(0) : 0;
}

// The sessions of other attachments that are not at work as far as the user sees.
const char* const kUnseen =
    "from Geoeffnet g where g.Attachment_ID <> current_connection "
    "and not exists (select 1 from mon$attachments a where a.mon$attachment_id = g.Attachment_ID)";

}  // namespace

bool OpenSessions::leftOpen()
{
    // A file of an older version lists nobody until its upgrade adds the table.
    if (count(connection_, QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'GEOEFFNET'")) == 0
        || count(connection_, QStringLiteral("select count(*) from Geoeffnet where Attachment_ID <> current_connection")) == 0)
        return false;
    return count(connection_, QStringLiteral("select count(*) ") + QLatin1String(kUnseen)) > 0;
}

void OpenSessions::forgetGone()
{
    // A session of another user whose attachment the user cannot see may be at work.
    const QString mine = seesOtherUsers(connection_) ? QString() : QStringLiteral(" and g.Benutzer = current_user");
    Statement(connection_, QStringLiteral("delete ") + QLatin1String(kUnseen) + mine).execute();
}

void OpenSessions::enter()
{
    Statement(connection_, QStringLiteral(
        "update or insert into Geoeffnet (Attachment_ID, Benutzer, Seit) "
        "values (current_connection, current_user, current_timestamp) matching (Attachment_ID)")).execute();
}

void OpenSessions::leave()
{
    Statement(connection_, QStringLiteral("delete from Geoeffnet where Attachment_ID = current_connection")).execute();
}

bool OpenSessions::seesOtherUsers(platform::db::Connection& connection)
{
    return count(connection, QStringLiteral(
               "select count(*) from rdb$database where current_user = 'SYSDBA' "
               "or current_role = 'RDB$ADMIN' or current_user = (select trim(rdb$owner_name) "
               "from rdb$relations where rdb$relation_name = 'RDB$DATABASE')"))
        > 0;
}

bool OpenSessions::otherUsersAttached(platform::db::Connection& connection)
{
    return count(connection, QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> current_connection "
                                            "and mon$system_flag = 0"))
        > 0;
}

}  // namespace books
