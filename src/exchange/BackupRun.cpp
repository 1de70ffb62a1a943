/*
 * Runs the backup that the backup dialog asks for. mBackupClick shows the dialog and builds the
 * archive path from it. run then removes temporary files left by an interrupted write, checks the
 * password of an archive that already exists, and holds the database files or closes the open one.
 * After that it packs the files and reopens the bookkeeping. filesToPack and removeLeftovers are
 * static and work on paths alone. The open bookkeeping is closed only when it is one of the packed
 * database files, and it is reopened after packing whether or not packing succeeded.
 */
#include "exchange/BackupRun.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "exchange/ArchiveMessages.h"
#include "exchange/DatabaseFileHolds.h"
#include "exchange/OpenBookkeeping.h"
#include "exchange/TBackup.h"
#include "platform/archive/Archive.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace exchange {
BackupRun::BackupRun(books::Context& context, TBackup& dialog, OpenBookkeeping& bookkeeping,
                     platform::Progress& progress)
    : context_(context)
    , dialog_(dialog)
    , bookkeeping_(bookkeeping)
    , progress_(progress)
{
}

std::vector<platform::archive::FileToPack> BackupRun::filesToPack(const QString& folder, const QString& archivePath)
{
    // The absolute path, so the archive is recognised however archivePath was written.
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    // The archive's file name plus a dot, for example "Firma.fxc.", which starts the names of its
    // temporary files.
    const QString temporaryPrefix = QFileInfo(archivePath).fileName() + QLatin1Char('.');
    std::vector<platform::archive::FileToPack> files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        // Skips the archive and any file in its folder that begins with the prefix. Beside
        // "Firma.fxc", both "Firma.fxc.Ab12Cd" and "Firma.fxc.bak" are left out.
        if (entry.absoluteFilePath() == archive
            || (entry.absolutePath() == QFileInfo(archive).absolutePath() && entry.fileName().startsWith(temporaryPrefix)))
            continue;
        files.push_back({entry.fileName(), entry.absoluteFilePath()});
    }
    return files;
}

void BackupRun::removeLeftovers(const QString& archivePath)
{
    const QFileInfo archive(archivePath);
    // The archive writer names its temporary file after the archive with six letters or digits.
    static const QRegularExpression temporaryTail(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QDir folder = archive.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        // The rest of the name must be exactly a dot and six letters or digits. "Firma.fxc.Ab12Cd"
        // is removed, but "Firma.fxc.bak" and "Firma.fxc.Ab12Cd7" stay.
        if (name.startsWith(archive.fileName()) && temporaryTail.match(name.mid(archive.fileName().size())).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

void BackupRun::mBackupClick()
{
    // With no bookkeeping open there is nothing to back up.
    if (!context_.State().BH_Opened)
        return;
    context_.dialogs().showModal(dialog_);
    // ExitDlg is set when the dialog is left without a backup.
    if (dialog_.ExitDlg)
        return;
    // For example, BackupPath "C:/Backup" and Bezeichnung "Firma" give "C:/Backup/Firma.fxc".
    const QString archivePath = QDir(dialog_.BackupPath).filePath(dialog_.Bezeichnung + Extension);
    if (run(archivePath))
        context_.prompts().message(messages::kBackupDone);
}

bool BackupRun::run(const QString& archivePath)
{
    platform::Prompts& prompts = context_.prompts();
    removeLeftovers(archivePath);
    // An update must not mix two passwords in one archive.
    if (QFileInfo::exists(archivePath)) {
        try {
            // Only an archive that already exists is checked, so a new archive takes any password.
            platform::archive::checkPassword(archivePath, dialog_.Password);
        } catch (const platform::archive::ArchiveError& error) {
            // Here a wrong password means the dialog's password does not open the existing
            // archive, so the message speaks of the old archive.
            prompts.message(error.kind() == platform::archive::ArchiveErrorKind::WrongPassword
                                ? OldPasswordMessage
                                : messages::archiveMessage(error, archivePath),
                            platform::MessageKind::Error);
            return false;
        }
    }
    const std::vector<platform::archive::FileToPack> files = filesToPack(dialog_.SourcePath, archivePath);
    const QString openFile = bookkeeping_.openFile();
    bool closesOpen = false;
    // The holds live until run returns, so each held file stays held through the packing.
    DatabaseFileHolds holds(context_.UniDBConnection1().params());
    for (const platform::archive::FileToPack& file : files) {
        if (!DatabaseFileHolds::isDatabaseFile(file.path))
            continue;
        // The open bookkeeping's own file is not held; it is closed below instead.
        if (!openFile.isEmpty() && isSameFile(file.path, openFile)) {
            closesOpen = true;
        } else if (!holds.hold(file.path)) {
            // The first database file that cannot be held stops the backup before anything is
            // closed or written.
            prompts.message(messages::fileInUseForBackup(file.path), platform::MessageKind::Error);
            return false;
        }
    }
    // If closing fails, nothing is packed and nothing needs reopening.
    if (closesOpen && !bookkeeping_.close())
        return false;
    bool packed = false;
    try {
        // The progress runs in 1000 steps, so a fraction of 0.25 from the packer shows as step
        // 250. It lives only for the packing.
        platform::ProgressRun progress(progress_, QStringLiteral("Backup läuft"), 1000);
        platform::archive::pack(archivePath, dialog_.Password, files,
                                [&progress](double fraction) { progress.step(static_cast<std::int64_t>(fraction * 1000)); });
        packed = true;
    } catch (const platform::archive::ArchiveError& error) {
        prompts.message(messages::archiveMessage(error, archivePath), platform::MessageKind::Error);
    }
    // Reopened whether packing succeeded or not, so a failed backup does not leave the bookkeeping
    // closed.
    if (closesOpen)
        bookkeeping_.reopen(openFile);
    return packed;
}

}  // namespace exchange
