/*
 * Takes a new password twice in masked fields and hands both to the TChangePassword logic when
 * "Ok" is pressed. okClicked copies the fields into ePass1 and ePass2 and runs bOkClick; the
 * dialog closes only when the logic leaves ExitDlg false. Otherwise the logic's values are written
 * back into the fields, so they show what the handler left there.
 */
#include "app/ui/ChangePasswordDialog.h"

#include "app/TChangePassword.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace app {

ChangePasswordDialog::ChangePasswordDialog(TChangePassword& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , ePass1_(new QLineEdit(this))
    , ePass2_(new QLineEdit(this))
{
    setWindowTitle(TChangePassword::Caption);
    logic_.FormShow();
    for (QLineEdit* field : {ePass1_, ePass2_})
        field->setEchoMode(QLineEdit::Password);
    ePass1_->setObjectName(QStringLiteral("ePass1"));
    ePass2_->setObjectName(QStringLiteral("ePass2"));

    auto* bOk = new QPushButton(QStringLiteral("Ok"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Passwort"), ePass1_);
    layout->addRow(QStringLiteral("Pass wiederholen"), ePass2_);
    layout->addRow(bOk);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bOk, &QPushButton::clicked, this, &ChangePasswordDialog::okClicked);
}

void ChangePasswordDialog::okClicked()
{
    logic_.ePass1 = ePass1_->text();
    logic_.ePass2 = ePass2_->text();
    logic_.bOkClick();
    // ExitDlg false is the outcome that accepts; true keeps the dialog open.
    if (!logic_.ExitDlg) {
        accept();
        return;
    }
    ePass1_->setText(logic_.ePass1);
    ePass2_->setText(logic_.ePass2);
}

}  // namespace app
