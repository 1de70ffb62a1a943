/*
 * Builds the restore window over a TRestore object. After FormShow come two trees, both bound to
 * the logic's fields and starting at StartFolder: one of folders and files for the archive, one of
 * folders only for the target. The shared password field and the OK and Cancel row follow.
 */
#include "exchange/ui/RestoreDialog.h"

#include "exchange/TRestore.h"
#include "exchange/ui/ArchiveDialogParts.h"

#include <QVBoxLayout>

namespace exchange {

RestoreDialog::RestoreDialog(TRestore& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this, platform::FormBinder::FontSize::ProgramDefault)  // also without an open bookkeeping
{
    setWindowTitle(TRestore::Caption);
    logic_.FormShow();

    auto* archive = new FolderTree(FolderTree::Shows::FoldersAndFiles, logic_.tvSource, logic_.StartFolder, {}, this);
    archive->setObjectName(QStringLiteral("tvSource"));
    auto* folder = new FolderTree(FolderTree::Shows::Folders, logic_.tvDestination, logic_.StartFolder, {}, this);
    folder->setObjectName(QStringLiteral("tvDestination"));
    auto* layout = new QVBoxLayout(this);
    addTrees(layout, {archive, QStringLiteral("Selektieren Sie bitte die Backup-Archiv-Datei")},
             {folder, QStringLiteral("Selektieren Sie bitte das Restore-Verzeichnis")});
    addPasswordField(layout, binder_, logic_.ePassword);
    addOkCancel(layout, this, logic_);
    archive->setFocus();
}

}  // namespace exchange
