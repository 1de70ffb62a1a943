#pragma once

#include "platform/db/ConnectionParams.h"

#include <QByteArray>
#include <QString>

namespace platform::db {

// How the embedded engine removes the old versions of updated and deleted rows.
enum class GarbageCollection {
    // The attachment that meets old versions no transaction needs any more removes them at once.
    // Without a background collector, each update costs the writer nothing after its commit and a
    // first read after a mass update finds the pages clean. Every embedded file asks for it.
    Cooperative,
    // The engine's own policy (a background collector beside the readers); only the benchmarks ask
    // for it, to measure it beside the cooperative one.
    EngineDefault,
};

// What every embedded attachment of this process asks for from now on. The engine settles a file's
// policy when its first attachment in the process opens it, so a benchmark switches between files,
// never while one is open.
void setEmbeddedGarbageCollection(GarbageCollection policy);
GarbageCollection embeddedGarbageCollection();

// Whether fbclient hands `database` to a server rather than to the embedded engine: a protocol
// prefix ("inet://host/path") or a node before the first ':' ("host:path", "host/3050:path").
bool isServerDatabase(const QString& database);

// The engine's cache for a file of the embedded engine: 64 MB (taken only as its pages are used),
// enough for the ledger of a year of 100,000 bookings. With the engine's default of 2,048 pages a
// report that reads the ledger account by account read its pages from the operating system again
// and again (69,000 reads for one year's statement join, half its time).
inline constexpr int kEmbeddedCacheBytes = 64 * 1024 * 1024;
// Its pages for a file of `pageSize`: 16,384 of a bookkeeping's 4 KB, 8,192 of an older file's 8 KB.
constexpr int embeddedCachePages(int pageSize) { return kEmbeddedCacheBytes / pageSize; }

// The engine configuration an attachment to `database` sends with its parameters (isc_dpb_config),
// one setting a line: for a file of the embedded engine cooperative garbage collection (unless a
// benchmark asked for the engine's own) and the cache of kEmbeddedCacheBytes in the file's pages (a
// bookkeeping's page size for a file not made yet); for a server's
// nothing: its settings stay the server's.
QString engineConfigFor(const QString& database);

// The attachment parameters (DPB) Connection sends for `params`: user, password, character set,
// forced writes where set, and the engine configuration of engineConfigFor.
QByteArray attachmentParameters(const ConnectionParams& params);

}  // namespace platform::db
