/*
 * Builds the backup window over a TBackup: the profile combo and name field in a form, the two
 * folder trees, the password and the buttons. Edits in the combo or the name field call the
 * logic's change handler and then showAll. showAll refreshes the bound fields and makes both trees
 * reselect whatever paths the logic now holds.
 */
#include "exchange/ui/BackupDialog.h"

#include "exchange/TBackup.h"
#include "exchange/ui/ArchiveDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace exchange {

BackupDialog::BackupDialog(TBackup& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TBackup::Caption);
    // Runs before any widget is built, so each widget binds to the state it leaves.
    logic_.FormShow();

    auto* form = new QFormLayout;
    auto* cbSaved = binder_.textCombo(logic_.cbSavedItems, logic_.cbSaved, [this] {
        logic_.cbSavedPropertiesEditValueChanged();
        showAll();
    });
    cbSaved->setObjectName(QStringLiteral("cbSaved"));
    form->addRow(QStringLiteral("Gespeichert"), cbSaved);
    auto* eSave = binder_.lineEdit(logic_.eSave, [this] {
        logic_.eSavePropertiesEditValueChanged();
        showAll();
    });
    eSave->setObjectName(QStringLiteral("eSave"));
    form->addRow(QStringLiteral("Neu"), eSave);

    // Both trees show folders only and get no change callback; they write straight into tvSource
    // and tvDestination.
    source_ = new FolderTree(FolderTree::Shows::Folders, logic_.tvSource, logic_.StartFolder, {}, this);
    source_->setObjectName(QStringLiteral("tvSource"));
    destination_ = new FolderTree(FolderTree::Shows::Folders, logic_.tvDestination, logic_.StartFolder, {}, this);
    destination_->setObjectName(QStringLiteral("tvDestination"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addTrees(layout, {source_, QStringLiteral("Selektieren Sie bitte das Quellverzeichnis")},
             {destination_, QStringLiteral("Selektieren Sie bitte das Backupverzeichnis")});
    addPasswordField(layout, binder_, logic_.ePassword);
    addOkCancel(layout, this, logic_);
}

void BackupDialog::showAll()
{
    binder_.refresh();
    // After the binder refreshes the fields, each tree reselects the path the logic now holds, so
    // a profile picked in the combo shows its folders selected.
    source_->showPath();
    destination_->showPath();
}

}  // namespace exchange
