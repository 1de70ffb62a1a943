#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

class TChangePassword;

// Shows a TChangePassword: the new password twice and "Ok".
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    ChangePasswordDialog(TChangePassword& logic, QWidget* parent = nullptr);

private:
    void okClicked();

    TChangePassword& logic_;
    QLineEdit* ePass1_;
    QLineEdit* ePass2_;
};

}  // namespace app
