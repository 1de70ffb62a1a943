/*
 * Turns archive errors and busy database files into the German messages that backup and restore
 * show, with each path written in the platform's native separators.
 */
#include "exchange/ArchiveMessages.h"

#include <QDir>

namespace exchange::messages {

QString archiveMessage(const platform::archive::ArchiveError& error, const QString& archivePath)
{
    using platform::archive::ArchiveErrorKind;
    const QString archive = QDir::toNativeSeparators(archivePath);
    // A wrong password needs no path. Damaged files and non-archives share one text. An unsafe
    // entry names the entry instead of the archive. An I/O error falls through to the general
    // text, which adds the error's own description.
    switch (error.kind()) {
    case ArchiveErrorKind::WrongPassword:
        return kWrongPassword;
    case ArchiveErrorKind::Damaged:
    case ArchiveErrorKind::NotAnArchive:
        return QStringLiteral("Das Backup-Archiv %1 ist beschädigt oder unvollständig!").arg(archive);
    case ArchiveErrorKind::UnsafeEntry:
        return QStringLiteral("Das Backup-Archiv enthält einen unzulässigen Eintrag: %1").arg(error.entry());
    case ArchiveErrorKind::Io:
        break;
    }
    return QStringLiteral("Das Backup-Archiv %1 kann nicht gelesen oder geschrieben werden:\n%2")
        .arg(archive, QString::fromStdString(error.what()));
}

QString fileInUseForBackup(const QString& file)
{
    return QStringLiteral("Die Datei %1 ist von einem anderen Programm geöffnet, das Backup wurde nicht ausgeführt!")
        .arg(QDir::toNativeSeparators(file));
}

QString fileInUseForRestore(const QString& file)
{
    return QStringLiteral("Die Datei %1 ist von einem anderen Programm geöffnet, der Restore wurde nicht ausgeführt!")
        .arg(QDir::toNativeSeparators(file));
}

}  // namespace exchange::messages
