/*
 * Builds the report on damaged books. The constructor scans the still-attached file's Backup
 * profiles for the newest existing archive of the bookkeeping's folder. tell shows the faults,
 * followed either by a question offering that backup or by a note that none is known.
 */
#include "app/bookkeeping/DamagedBooks.h"

#include "exchange/BackupRun.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

QString canonical(const QString& folder)
{
    // canonicalFilePath is empty for a path that does not exist; the cleaned path is compared
    // instead, so a missing folder still matches a profile written the same way.
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(folder) : path;
}

}  // namespace

DamagedBooks::DamagedBooks(platform::db::Connection& connection, const QString& bookkeepingFolder, QStringList faults)
    : faults_(std::move(faults))
{
    try {
        platform::db::Statement profiles(connection, QStringLiteral("select Bezeichnung, Source, Destination from Backup"));
        profiles.execute();
        while (profiles.next()) {
            if (canonical(profiles.getString(1)) != canonical(bookkeepingFolder))
                continue;
            // The archive is the profile's destination folder plus its name plus the backup
            // extension. Only an existing file counts, and the newest modification time wins.
            const QFileInfo archive(QDir(profiles.getString(2))
                                        .filePath(profiles.getString(0) + exchange::BackupRun::Extension));
            if (archive.isFile() && (!lastBackup_ || archive.lastModified() > lastBackup_->made))
                lastBackup_ = Backup{archive.filePath(), profiles.getString(1), archive.lastModified()};
        }
    } catch (const platform::db::DbError&) {
        // The profiles stand in the damaged file too; without them no backup is known.
        lastBackup_.reset();
    }
}

bool DamagedBooks::tell(platform::Prompts& prompts, const QString& database) const
{
    // Example: 15 faults name the first 12 and add MoreFaults with 3.
    QStringList named = faults_.mid(0, kNamedFaults);
    if (faults_.size() > kNamedFaults)
        named << MoreFaults.arg(faults_.size() - kNamedFaults);
    const QString text = Message.arg(database, named.join(u'\n'));
    if (!lastBackup_) {
        prompts.message(text + NoBackup, platform::MessageKind::Error);
        return false;
    }
    return prompts.question(text + BackupQuestion.arg(lastBackup_->archive,
                                                      lastBackup_->made.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
}

}  // namespace app
