#pragma once

#include <QString>

namespace platform {
class Prompts;
}

namespace exchange {

// The dialog "Restore": the archive file, the folder to restore into and the archive's password.
// mRestoreClick reads the public fields when `ExitDlg` is false.
class TRestore {
public:
    static inline const QString Caption = QStringLiteral("Restore");
    static inline const QString NoChoiceMessage =
        QStringLiteral("Bitte selektieren Sie die Backup-Archiv-Datei und das Restore-Verzeichnis!");

    // `startFolder`: where the trees open while nothing is chosen (the program folder).
    TRestore(platform::Prompts& prompts, QString startFolder);

    QString tvSource;        // "Selektieren Sie bitte die Backup-Archiv-Datei"
    QString tvDestination;   // "Selektieren Sie bitte das Restore-Verzeichnis"
    QString ePassword;       // "Passwort"
    const QString StartFolder;

    QString BackupPathWithArchive;
    QString RestorePath;
    QString Password;
    bool ExitDlg = true;

    void FormShow();
    void bOKClick();
    void bCancelClick() {}

private:
    platform::Prompts& prompts_;
};

}  // namespace exchange
