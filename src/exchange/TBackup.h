#pragma once

#include <QString>
#include <QStringList>

namespace books {
class Context;
}

namespace exchange {

// The dialog "Backup": a saved profile or a new one (stored in table `Backup`; a new name that is a
// saved profile's takes that profile and its folders), the folder to back up, the folder for the archive and the
// archive's password. mBackupClick reads the public fields when `ExitDlg` is false.
class TBackup {
public:
    static inline const QString Caption = QStringLiteral("Backup");
    static inline const QString NoNameMessage = QStringLiteral("Bitte geben Sie bei Neu eine Bezeichnung ein");
    static inline const QString NoFoldersMessage =
        QStringLiteral("Bitte selektieren Sie das Quell- und das Backupverzeichnis!");

    explicit TBackup(books::Context& context);

    QStringList cbSavedItems;   // "Gespeichert": the names of the saved profiles
    QString cbSaved;            // the chosen profile; empty: none
    QString eSave;              // "Neu"
    QString tvSource;           // "Selektieren Sie bitte das Quellverzeichnis"
    QString tvDestination;      // "Selektieren Sie bitte das Backupverzeichnis"
    QString ePassword;          // "Passwort"
    // Where the folder trees open while no folder is chosen: the program folder.
    QString StartFolder;

    QString Bezeichnung;
    QString SourcePath;
    QString BackupPath;
    QString Password;
    bool ExitDlg = true;

    void FormShow();
    void cbSavedPropertiesEditValueChanged();
    void eSavePropertiesEditValueChanged();
    void bOKClick();
    void bCancelClick() {}

    static QString invalidNameMessage(const QString& name);

private:
    bool insertProfile();
    // The folders of the saved profile of this exact name, when there is one.
    void takeProfileFolders(const QString& name);

    books::Context& context_;
};

}  // namespace exchange
