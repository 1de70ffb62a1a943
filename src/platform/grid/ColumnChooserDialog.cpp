/*
 * Presents the offered columns as checkable list items in the given order and keeps each entry's
 * key in the item's Qt::UserRole data. entries() rebuilds Entry values from the list's current
 * items and checks. OK and Cancel end the dialog through accept and reject.
 */
#include "platform/grid/ColumnChooserDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace platform::grid {

ColumnChooserDialog::ColumnChooserDialog(const QString& title, const std::vector<Entry>& columns, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(title);
    for (const Entry& entry : columns) {
        auto* item = new QListWidgetItem(entry.caption, list_);
        // The key travels with the item, so it is returned even though only the caption is shown.
        item->setData(Qt::UserRole, entry.key);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(entry.shown ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::vector<ColumnChooserDialog::Entry> ColumnChooserDialog::entries() const
{
    std::vector<Entry> result;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        // Reads each item's current check state, so the result reflects whatever the user has
        // toggled up to the moment of the call.
        result.push_back({item->data(Qt::UserRole).toString(), item->text(), item->checkState() == Qt::Checked});
    }
    return result;
}

}  // namespace platform::grid
