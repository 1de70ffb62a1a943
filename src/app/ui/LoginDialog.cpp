/*
 * Mirrors a TDBLogin in a dialog. The constructor calls FormShow, then copies the logic's fields
 * into the widgets. The multi-user switch writes through at once and shows or hides the server
 * rows. "Anmelden" copies every widget back, runs bLoginClick, and closes the dialog unless the
 * logic sets ExitApplication. The logic is held by reference, so it must outlive the dialog.
 */
#include "app/ui/LoginDialog.h"

#include "app/TDBLogin.h"
#include "app/ui/EnterKeyFilter.h"

#include "platform/ui/EnterFieldTag.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

LoginDialog::LoginDialog(TDBLogin& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , eUserName_(new QLineEdit(this))
    , ePassword_(new QLineEdit(this))
    , cMultiUser_(new QCheckBox(QStringLiteral("Mehrbenutzerbetrieb"), this))
    , eIPServer_(new QLineEdit(this))
    , eLocalServerPath_(new QLineEdit(this))
    , serverFields_(new QWidget(this))
{
    setWindowTitle(TDBLogin::Caption);
    // The logic's fields are read only after FormShow, so whatever it leaves in them is what the
    // widgets show.
    logic_.FormShow();

    eUserName_->setObjectName(QStringLiteral("eUserName"));
    eUserName_->setPlaceholderText(logic_.eUserNameHint);
    eUserName_->setText(logic_.eUserName);
    ePassword_->setObjectName(QStringLiteral("ePassword"));
    ePassword_->setEchoMode(QLineEdit::Password);
    ePassword_->setText(logic_.ePassword);
    cMultiUser_->setObjectName(QStringLiteral("cMultiUser"));
    cMultiUser_->setChecked(logic_.cMultiUser);
    eIPServer_->setObjectName(QStringLiteral("eIPServer"));
    eIPServer_->setText(logic_.eIPServer);
    eLocalServerPath_->setObjectName(QStringLiteral("eLocalServerPath"));
    eLocalServerPath_->setText(logic_.eLocalServerPath);
    // All four line edits share the same minimum width of 220.
    for (QLineEdit* field : {eUserName_, ePassword_, eIPServer_, eLocalServerPath_})
        field->setMinimumWidth(220);

    auto* credentials = new QFormLayout;
    credentials->addRow(QStringLiteral("Benutzername"), eUserName_);
    credentials->addRow(QStringLiteral("Passwort"), ePassword_);
    credentials->addRow(cMultiUser_);
    // The server rows live in their own zero-margin widget, so a single setVisible hides or shows
    // both rows together.
    auto* server = new QFormLayout(serverFields_);
    server->setContentsMargins(0, 0, 0, 0);
    server->addRow(QStringLiteral("IP-Adresse Server"), eIPServer_);
    server->addRow(QStringLiteral("Pfad lokal (Programm)"), eLocalServerPath_);
    serverFields_->setVisible(logic_.ServerFieldsVisible);

    auto* bLogin = new QPushButton(QStringLiteral("Anmelden"), this);
    bLogin->setObjectName(QStringLiteral("bLogin"));
    bLogin->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bLogin);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(credentials);
    layout->addWidget(serverFields_);
    layout->addLayout(buttons);
    // With a fixed size constraint, the dialog shrinks or grows to fit whenever the server rows
    // are hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bLogin, &QPushButton::clicked, this, &LoginDialog::loginClicked);
    connect(cMultiUser_, &QCheckBox::toggled, this, &LoginDialog::multiUserToggled);
    // Enter in the password field runs the same path as the login button.
    platform::EnterFieldTag::registerField(ePassword_, EnterField::LoginPassword, [this] { loginClicked(); });
    eUserName_->setFocus();
}

void LoginDialog::multiUserToggled(bool checked)
{
    // The new state is stored before the change handler runs, and ServerFieldsVisible is read only
    // after it.
    logic_.cMultiUser = checked;
    logic_.cMultiUserPropertiesEditValueChanged();
    serverFields_->setVisible(logic_.ServerFieldsVisible);
}

void LoginDialog::loginClicked()
{
    // The logic works only on its own fields, so all five values must be copied back before
    // bLoginClick.
    logic_.eUserName = eUserName_->text();
    logic_.ePassword = ePassword_->text();
    logic_.cMultiUser = cMultiUser_->isChecked();
    logic_.eIPServer = eIPServer_->text();
    logic_.eLocalServerPath = eLocalServerPath_->text();
    logic_.bLoginClick();
    // While ExitApplication is set the dialog stays open, and focus moves to the field the logic
    // names.
    if (!logic_.ExitApplication)
        accept();
    else
        focusActiveControl();
}

void LoginDialog::focusActiveControl()
{
    // Any other ActiveControl value leaves focus where it is.
    switch (logic_.ActiveControl) {
    case TDBLogin::Control::eIPServer: eIPServer_->setFocus(); break;
    case TDBLogin::Control::eLocalServerPath: eLocalServerPath_->setFocus(); break;
    case TDBLogin::Control::ePassword: ePassword_->setFocus(); break;
    default: break;
    }
}

}  // namespace app
