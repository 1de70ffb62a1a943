#pragma once

#include "platform/archive/ArchiveError.h"

#include <QString>

namespace exchange::messages {

inline const QString kWrongPassword = QStringLiteral("Das Passwort ist falsch!");
inline const QString kPasswordMissing = QStringLiteral("Bitte geben Sie das Passwort ein!");
inline const QString kBackupDone = QStringLiteral("Backup wurde ausgeführt!");
inline const QString kRestoreDone = QStringLiteral("Restore wurde ausgeführt!");

// The German message of an archive error; the archive's path names it.
QString archiveMessage(const platform::archive::ArchiveError& error, const QString& archivePath);

// A database file that another program holds.
QString fileInUseForBackup(const QString& file);
QString fileInUseForRestore(const QString& file);

}  // namespace exchange::messages
