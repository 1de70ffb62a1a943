#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Prompts;
}
namespace platform::db {
class Connection;
}

namespace app {

// A bookkeeping the program did not close the last time (a power cut, a crash, a kill) whose books
// no longer hold together: it says so, names what is wrong and where, and offers the last backup
// of the bookkeeping's folder. The bookkeeping is not opened, so nothing more is booked into it.
class DamagedBooks {
public:
    static inline const QString Message = QStringLiteral(
        "Die Buchhaltung %1 wurde beim letzten Mal nicht geschlossen (Stromausfall, Absturz oder abgebrochenes "
        "Programm), und ihre Bücher stimmen nicht mehr überein:\n\n%2\n\n"
        "Sie wird nicht geöffnet, damit nichts mehr in sie gebucht wird.");
    static inline const QString Unreadable = QStringLiteral("Die Bücher lassen sich nicht mehr lesen: %1");
    static inline const QString MoreFaults = QStringLiteral("… und %1 weitere");
    static inline const QString BackupQuestion =
        QStringLiteral("\n\nDie letzte Sicherung ist %1 vom %2. Soll sie jetzt zurückgeladen werden?");
    static inline const QString NoBackup = QStringLiteral(
        "\n\nEine Sicherung dieser Buchhaltung ist nicht bekannt. Laden Sie eine Sicherung mit "
        "«Buchhaltung» › «Restore» zurück.");
    // At most this many faults are named; the rest are counted.
    static constexpr qsizetype kNamedFaults = 12;

    // The newest archive of a backup profile of the bookkeeping's folder.
    struct Backup {
        QString archive;
        QString folder;  // what the profile backs up, where a restore puts it back
        QDateTime made;
    };

    // Reads the backup profiles of the damaged file while it is still attached; a profile table it
    // cannot read offers no backup.
    DamagedBooks(platform::db::Connection& connection, const QString& bookkeepingFolder, QStringList faults);

    // Says what is wrong; true when the bookkeeper wants the last backup put back.
    bool tell(platform::Prompts& prompts, const QString& database) const;
    const std::optional<Backup>& lastBackup() const { return lastBackup_; }

private:
    QStringList faults_;
    std::optional<Backup> lastBackup_;
};

}  // namespace app
