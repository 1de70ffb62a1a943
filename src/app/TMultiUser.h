#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Prompts;
}

namespace app {

// The chooser "Bitte wählen Sie eine Datenbank": picks a bookkeeping database on the server
// from the list that TForm1::FindAllServerDatabases filled.
class TMultiUser {
public:
    static inline const QString Caption = QStringLiteral("Bitte wählen Sie eine Datenbank");

    explicit TMultiUser(platform::Prompts& prompts) : prompts_(prompts) {}

    QStringList lbServerDatabases;
    int ItemIndex = -1;          // the selected entry of the list, -1 for none

    QString ServerDB;            // the chosen file name
    bool ExitDlg = true;         // stays true unless a database was chosen

    void FormShow();
    void bSelectServerDBClick();
    void FormClose();

private:
    platform::Prompts& prompts_;
};

}  // namespace app
