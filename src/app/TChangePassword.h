#pragma once

#include <QString>

namespace platform {
class Prompts;
}

namespace app {

// The dialog "Passwort SYSDBA neu ": the new password of the database server's administrator,
// typed twice. TForm1::mPasswordClick shows it and changes the password.
class TChangePassword {
public:
    static inline const QString Caption = QStringLiteral("Passwort SYSDBA neu ");

    explicit TChangePassword(platform::Prompts& prompts) : prompts_(prompts) {}

    QString ePass1;   // "Passwort", masked
    QString ePass2;   // "Pass wiederholen", masked
    bool ExitDlg = true;

    void FormShow();
    void bOkClick();

private:
    platform::Prompts& prompts_;
};

}  // namespace app
