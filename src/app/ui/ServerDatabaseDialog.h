#pragma once

#include <QDialog>

class QListWidget;

namespace app {

class TMultiUser;

// Shows a TMultiUser: the list of databases on the server and "OK".
class ServerDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    ServerDatabaseDialog(TMultiUser& logic, QWidget* parent = nullptr);
    ~ServerDatabaseDialog() override;

private:
    void selectClicked();

    TMultiUser& logic_;
    QListWidget* lbServerDatabases_;
};

}  // namespace app
