/*
 * Runs a restore from the restore dialog. The archive is listed and checked, its total size is
 * compared with the free space, and it is extracted into a work folder inside the target folder.
 * Once the user agrees to replace existing files, database files in the work folder get fresh
 * index statistics. placeFiles then makes sure no other program holds a target database, closes
 * the open bookkeeping if it is one of them, renames every file into place and reopens it. Work
 * folders left from earlier runs are removed first.
 */
#include "exchange/RestoreRun.h"

#include "books/Context.h"
#include "exchange/ArchiveMessages.h"
#include "exchange/DatabaseFileHolds.h"
#include "exchange/OpenBookkeeping.h"
#include "exchange/TRestore.h"
#include "platform/archive/Archive.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <limits>
#include <system_error>

namespace exchange {
RestoreRun::RestoreRun(books::Context& context, TRestore& dialog, OpenBookkeeping& bookkeeping,
                       platform::Progress& progress)
    : context_(context)
    , dialog_(dialog)
    , bookkeeping_(bookkeeping)
    , progress_(progress)
{
}

QString RestoreRun::replaceQuestion(const QStringList& files)
{
    return QStringLiteral("Folgende Dateien werden durch den Restore ersetzt:\n%1\nFortfahren?")
        .arg(files.join(QLatin1Char('\n')));
}

void RestoreRun::mRestoreClick()
{
    context_.dialogs().showModal(dialog_);
    // A set ExitDlg means the dialog was left without starting a restore.
    if (dialog_.ExitDlg)
        return;
    // The success message appears only when every file was placed.
    if (run(dialog_.BackupPathWithArchive, dialog_.RestorePath, dialog_.Password))
        context_.prompts().message(messages::kRestoreDone);
}

void RestoreRun::removeLeftovers(const QString& folder)
{
    // Every directory whose name starts with the work prefix is matched, hidden ones included.
    const QStringList leftovers = QDir(folder).entryList({WorkFolderPrefix + QLatin1Char('*')},
                                                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& leftover : leftovers)
        QDir(QDir(folder).filePath(leftover)).removeRecursively();
}

bool RestoreRun::run(const QString& archivePath, const QString& folder, const QString& password)
{
    platform::Prompts& prompts = context_.prompts();
    // This runs before the new work folder exists, so only earlier runs' folders are removed.
    removeLeftovers(folder);
    QStringList names;
    QStringList replaced;
    // QTemporaryDir fills in the XXXXXX and by default deletes the folder, with whatever is still
    // in it, when it goes out of scope. Keeping it inside the target folder lets the later renames
    // stay within one folder.
    QTemporaryDir work(QDir(folder).filePath(WorkFolderPrefix + QStringLiteral("XXXXXX")));
    try {
        const std::vector<platform::archive::ArchiveEntry> entries = platform::archive::list(archivePath);
        platform::archive::checkEntries(entries);
        std::int64_t size = 0;
        for (const platform::archive::ArchiveEntry& entry : entries) {
            // Sizes are the archive's word: a sum beyond any disk stays beyond it.
            size = entry.size > std::numeric_limits<std::int64_t>::max() - size ? std::numeric_limits<std::int64_t>::max()
                                                                                : size + entry.size;
            names << entry.name;
            // The names that already exist in the target folder are collected for the replace
            // question.
            if (QFileInfo::exists(QDir(folder).filePath(entry.name)))
                replaced << entry.name;
        }
        if (QStorageInfo(folder).bytesAvailable() < size) {
            prompts.message(NoRoomMessage, platform::MessageKind::Error);
            return false;
        }
        // The work folder is checked only after the space test, and a failure is reported like any
        // other archive error.
        if (!work.isValid())
            throw platform::archive::ArchiveError(platform::archive::ArchiveErrorKind::Io, {}, work.errorString());
        platform::ProgressRun progress(progress_, QStringLiteral("Restore läuft"), 1000);
        // The extract callback's fraction, from 0 to 1, is scaled to the 1000 steps of the
        // progress run.
        platform::archive::extract(archivePath, password, work.path(),
                                   [&progress](double fraction) { progress.step(static_cast<std::int64_t>(fraction * 1000)); });
    } catch (const platform::archive::ArchiveError& error) {
        // On any archive error the message names the archive, and the work folder goes away with
        // work.
        prompts.message(messages::archiveMessage(error, archivePath), platform::MessageKind::Error);
        return false;
    }
    // The question comes after extraction, so a refusal discards the extracted files and replaces
    // nothing.
    if (!replaced.isEmpty() && !prompts.question(replaceQuestion(replaced)))
        return false;
    // Statistics are recomputed in the work folder, before any target file is touched.
    recomputeStatistics(work.path(), names);
    return placeFiles(work.path(), folder, names);
}

// A bookkeeping comes back with the index statistics of the day it was saved, perhaps from before
// most of its bookings; they are computed afresh before it replaces anything. A file the engine
// does not take for a database is restored as it is.
void RestoreRun::recomputeStatistics(const QString& workFolder, const QStringList& names)
{
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.forcedWrites.reset();
    for (const QString& name : names) {
        if (!DatabaseFileHolds::isDatabaseFile(name))
            continue;
        params.database = QDir(workFolder).filePath(name);
        platform::db::Connection restored;
        try {
            restored.attach(params);
        } catch (const platform::db::DbError& error) {
            if (isNoDatabase(error))
                continue;
            throw;
        }
        platform::db::recomputeIndexStatistics(restored);
    }
}

bool RestoreRun::placeFiles(const QString& workFolder, const QString& folder, const QStringList& names)
{
    platform::Prompts& prompts = context_.prompts();
    // The open file is empty when no bookkeeping is open or it lies on a server, so no target can
    // match it then.
    const QString openFile = bookkeeping_.openFile();
    DatabaseFileHolds holds(context_.UniDBConnection1().params());
    bool closesOpen = false;
    for (const QString& name : names) {
        const QString target = QDir(folder).filePath(name);
        // Only existing database files need a hold; new files and other files are renamed
        // directly.
        if (!QFileInfo::exists(target) || !DatabaseFileHolds::isDatabaseFile(target))
            continue;
        // The open bookkeeping is closed instead of held, because the program's own attachment
        // would make the hold fail.
        if (!openFile.isEmpty() && isSameFile(target, openFile)) {
            closesOpen = true;
        } else if (!holds.hold(target)) {
            prompts.message(messages::fileInUseForRestore(target), platform::MessageKind::Error);
            return false;
        }
    }
    // Closing happens only after every other target is held, so a refused file leaves the
    // bookkeeping open.
    if (closesOpen && !bookkeeping_.close())
        return false;
    // Renames within one folder replace each file at once; no file is ever half written.
    bool placed = true;
    for (const QString& name : names) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(QDir(workFolder).filePath(name)).toStdString(),
                                QFile::encodeName(QDir(folder).filePath(name)).toStdString(), error);
        // The loop stops at the first failed rename, and the files renamed before it stay
        // replaced.
        if (error) {
            prompts.message(QStringLiteral("Die Datei %1 konnte nicht wiederhergestellt werden: %2")
                                .arg(name, QString::fromLocal8Bit(error.message().c_str())),
                            platform::MessageKind::Error);
            placed = false;
            break;
        }
    }
    // The user goes on where he was, now in the restored bookkeeping.
    if (closesOpen)
        bookkeeping_.reopen(openFile);
    return placed;
}

}  // namespace exchange
