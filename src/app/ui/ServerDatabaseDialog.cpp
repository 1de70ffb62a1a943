/*
 * Lets the user pick a database on the server for a TMultiUser. FormShow fills the list and the
 * starting row. "OK" or a double-click writes the choice back and runs bSelectServerDBClick; the
 * dialog closes unless ExitDlg is set. FormClose runs in the destructor, whichever way the dialog
 * ends.
 */
#include "app/ui/ServerDatabaseDialog.h"

#include "app/TMultiUser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

ServerDatabaseDialog::ServerDatabaseDialog(TMultiUser& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , lbServerDatabases_(new QListWidget(this))
{
    setWindowTitle(TMultiUser::Caption);
    logic_.FormShow();
    lbServerDatabases_->setObjectName(QStringLiteral("lbServerDatabases"));
    lbServerDatabases_->addItems(logic_.lbServerDatabases);
    // An ItemIndex of -1 leaves no row current.
    lbServerDatabases_->setCurrentRow(logic_.ItemIndex);

    auto* bSelect = new QPushButton(QStringLiteral("OK"), this);
    bSelect->setObjectName(QStringLiteral("bSelectServerDB"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSelect);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbServerDatabases_);
    layout->addLayout(buttons);
    resize(360, 300);

    connect(bSelect, &QPushButton::clicked, this, &ServerDatabaseDialog::selectClicked);
    connect(lbServerDatabases_, &QListWidget::itemDoubleClicked, this, &ServerDatabaseDialog::selectClicked);
}

ServerDatabaseDialog::~ServerDatabaseDialog()
{
    logic_.FormClose();
}

void ServerDatabaseDialog::selectClicked()
{
    // With nothing selected, -1 is stored even if a current row remains.
    logic_.ItemIndex = lbServerDatabases_->selectedItems().isEmpty() ? -1 : lbServerDatabases_->currentRow();
    logic_.bSelectServerDBClick();
    if (!logic_.ExitDlg)
        accept();
}

}  // namespace app
