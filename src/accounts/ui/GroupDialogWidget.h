#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace accounts {

class GroupDialog;

// "Kontengruppe" and "Bilanzgruppe": name and number with its range.
class GroupDialogWidget : public QDialog {
public:
    GroupDialogWidget(GroupDialog& logic, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    void showValues();
    GroupDialog& logic_;
    QLineEdit* name_ = nullptr;
    QSpinBox* number_ = nullptr;
};

}  // namespace accounts
