#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace exchange {

class FolderTree;
class TBackup;

// The window "Backup": profile, folders and password; "OK" closes it once the logic accepted.
class BackupDialog : public QDialog {
public:
    BackupDialog(TBackup& logic, QWidget* parent);

private:
    void showAll();

    TBackup& logic_;
    platform::FormBinder binder_;
    FolderTree* source_ = nullptr;
    FolderTree* destination_ = nullptr;
};

}  // namespace exchange
