/*
 * Queries the monitoring tables with scalar: one query looks for a garbage collector system
 * attachment, the other counts the record versions the current attachment has purged or expunged.
 */
#include "support/GarbageCollection.h"

#include "support/TempDatabase.h"

namespace testsupport {

bool backgroundCollectorRuns(platform::db::Connection& connection)
{
    return scalar(connection, QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                             "where MON$SYSTEM_FLAG = 1 and MON$USER = 'Garbage Collector'"))
        > 0;
}

std::int64_t versionsRemovedBy(platform::db::Connection& connection)
{
    // current_connection restricts the sum to this attachment's own statistics.
    return scalar(connection, QStringLiteral("select r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES "
                                             "from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                                             "where a.MON$ATTACHMENT_ID = current_connection"));
}

}  // namespace testsupport
