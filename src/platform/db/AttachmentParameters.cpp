/*
 * Builds the attachment parameter buffer for a Firebird connection. A process-wide
 * garbage-collection policy is read by engineConfigFor. isServerDatabase decides whether the name
 * goes to a server; if so, no engine configuration is sent. Otherwise the configuration sets the
 * policy and a cache sized in the file's pages.
 */
#include "platform/db/AttachmentParameters.h"

#include "platform/db/FirebirdApi.h"
#include "platform/db/PageSize.h"

#include <QStringList>

#include <atomic>

#include <ibase.h>

namespace platform::db {
namespace {

// Atomic, so a policy set on one thread is seen by attachments opened on another.
std::atomic<GarbageCollection> embeddedPolicy{GarbageCollection::Cooperative};

}  // namespace

void setEmbeddedGarbageCollection(GarbageCollection policy)
{
    embeddedPolicy = policy;
}

GarbageCollection embeddedGarbageCollection()
{
    return embeddedPolicy;
}

bool isServerDatabase(const QString& database)
{
    // fbclient's own reading of a database name: a protocol prefix, or a node (with an optional
    // "/port", or an IPv6 address in brackets) before the first ':'.
    static const QStringList protocols = {QStringLiteral("inet://"), QStringLiteral("inet4://"),
                                          QStringLiteral("inet6://"), QStringLiteral("wnet://"),
                                          QStringLiteral("xnet://")};
    for (const QString& protocol : protocols) {
        if (database.startsWith(protocol, Qt::CaseInsensitive))
            return true;
    }
    // For "[::1]:path" the ':' search starts at ']', which skips the address's own colons. An
    // unclosed bracket means no node.
    const qsizetype bracket = database.startsWith(QLatin1Char('[')) ? database.indexOf(QLatin1Char(']')) : 0;
    if (bracket < 0)
        return false;
    // For "host:path" the ':' is at 4, so the name is a server's. A leading ':' (index 0) or no
    // ':' (-1) leaves the name to the embedded engine.
    return database.indexOf(QLatin1Char(':'), bracket) > 0;
}

QString engineConfigFor(const QString& database)
{
    if (isServerDatabase(database))
        return {};
    QStringList settings;
    if (embeddedGarbageCollection() == GarbageCollection::Cooperative)
        settings << QStringLiteral("GCPolicy=cooperative");
    // With a 4 KB page size this gives 16,384 pages. A file whose page size cannot be read falls
    // back to kPageSize.
    settings << QStringLiteral("DefaultDbCachePages=%1").arg(embeddedCachePages(databasePageSize(database).value_or(kPageSize)));
    return settings.join(QLatin1Char('\n'));
}

QByteArray attachmentParameters(const ConnectionParams& params)
{
    return fb::guarded([&] {
        fb::Status status;
        const fb::Builder dpb(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
        // An empty password is left out of the buffer entirely.
        if (!params.password.isEmpty())
            dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        // When forcedWrites is unset, nothing is sent and the file keeps its own setting.
        if (params.forcedWrites)
            dpb->insertInt(&status, isc_dpb_force_write, *params.forcedWrites ? 1 : 0);
        const QString config = engineConfigFor(params.database);
        if (!config.isEmpty())
            dpb->insertString(&status, isc_dpb_config, config.toUtf8().constData());
        // QByteArray copies the bytes while the builder still exists.
        return QByteArray(reinterpret_cast<const char*>(dpb->getBuffer(&status)),
                          static_cast<qsizetype>(dpb->getBufferLength(&status)));
    });
}

}  // namespace platform::db
