#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace app {

class TDBLogin;

// Shows a TDBLogin: user and password, and behind the multi-user switch the server fields.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(TDBLogin& logic, QWidget* parent = nullptr);

private:
    void loginClicked();
    void multiUserToggled(bool checked);
    void focusActiveControl();

    TDBLogin& logic_;
    QLineEdit* eUserName_;
    QLineEdit* ePassword_;
    QCheckBox* cMultiUser_;
    QLineEdit* eIPServer_;
    QLineEdit* eLocalServerPath_;
    QWidget* serverFields_;
};

}  // namespace app
