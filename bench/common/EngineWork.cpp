/*
 * Reads one attachment's engine counters from the monitoring tables and does arithmetic on them. A
 * caller takes `of` before and after a stretch of work, subtracts the two with `operator-`, may
 * sum several such differences with `+=`, divides by a unit count with `per` and prints the result
 * with `describe`.
 */
#include "common/EngineWork.h"

#include "platform/db/Statement.h"

#include <cstdio>

namespace benchsupport {

EngineWork EngineWork::of(platform::db::Connection& connection)
{
    // The join keeps only the row of the calling attachment (`current_connection`); column 3 adds
    // indexed and sequential record reads into the single `recordReads` count.
    platform::db::Statement counts(connection, QStringLiteral(
        "select i.MON$PAGE_FETCHES, i.MON$PAGE_READS, i.MON$PAGE_WRITES, r.MON$RECORD_IDX_READS + r.MON$RECORD_SEQ_READS,"
        " r.MON$RECORD_INSERTS, r.MON$RECORD_UPDATES, r.MON$RECORD_DELETES"
        " from MON$ATTACHMENTS a join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID"
        " join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"));
    counts.execute();
    // The query yields one row, so a single `next` moves onto it.
    counts.next();
    const auto count = [&](int column) { return static_cast<double>(counts.getInt(column)); };
    const EngineWork work{count(0), count(1), count(2), count(3), count(4), count(5), count(6)};
    counts.close();
    return work;
}

EngineWork EngineWork::operator-(const EngineWork& before) const
{
    return {fetches - before.fetches, reads - before.reads,     writes - before.writes,  recordReads - before.recordReads,
            inserts - before.inserts, updates - before.updates, deletes - before.deletes};
}

EngineWork& EngineWork::operator+=(const EngineWork& more)
{
    fetches += more.fetches;
    reads += more.reads;
    writes += more.writes;
    recordReads += more.recordReads;
    inserts += more.inserts;
    updates += more.updates;
    deletes += more.deletes;
    return *this;
}

EngineWork EngineWork::per(double units) const
{
    // With no units, or a negative count, every count comes back as zero instead of dividing by
    // zero.
    if (units <= 0)
        return {};
    return {fetches / units, reads / units,   writes / units,  recordReads / units,
            inserts / units, updates / units, deletes / units};
}

std::string EngineWork::describe() const
{
    char text[200];
    // Each count is printed to one place, so per(1000) of 52,000 fetches reads "fetches 52.0";
    // text longer than the buffer is cut off by snprintf.
    std::snprintf(text, sizeof text,
                  "fetches %.1f, reads %.1f, writes %.1f, record reads %.1f, inserts %.1f, updates %.1f, deletes %.1f",
                  fetches, reads, writes, recordReads, inserts, updates, deletes);
    return text;
}

}  // namespace benchsupport
