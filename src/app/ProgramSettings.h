#pragma once

#include <QString>

namespace platform {
class ProgramFolder;
}

namespace app {

// Settings of the installation in "Brevalo.ini" of the program folder, which the administrator
// may edit. (Screen state lives in other ini files, the bookkeeping's settings in its database.)
class ProgramSettings {
public:
    static inline const QString FileName = QStringLiteral("Brevalo.ini");

    explicit ProgramSettings(const platform::ProgramFolder& programFolder);

    // The password of the database server's administrator account, used when the login's
    // password field is left empty in multi-user mode. Empty when the file does not set it.
    QString serverAdminDefaultPassword() const;

private:
    QString path_;
};

}  // namespace app
