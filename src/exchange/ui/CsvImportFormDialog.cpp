/*
 * Builds the common window for a CSV import kind from its CsvImportForm: the file path row, one
 * mapping combo per field the kind describes, and an import button. Each user action (a path
 * typed, browse, import) calls the logic and then showState. showState copies the logic's file
 * path, column list, chosen columns and enabled flags back into the widgets. Closing is refused
 * while an import runs, and FormClose runs whenever the window does close.
 */
#include "exchange/ui/CsvImportFormDialog.h"

#include "exchange/CsvImportForm.h"
#include "platform/ui/PickerBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace exchange {

CsvImportFormDialog::CsvImportFormDialog(CsvImportForm& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , progress_(this, [this] { showState(); })
{
    setWindowTitle(logic_.kind().caption);
    logic_.FormShow();
    // Only kinds that show progress get the window; the destructor clears the pointer for every
    // kind.
    if (logic_.kind().showsProgress)
        logic_.setProgress(&progress_);

    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("cxButtonEdit1"));
    file_->setPlaceholderText(QStringLiteral("Pfad der CSV-Datei eingeben oder mit „…“ wählen"));
    browse_ = new QToolButton(this);
    browse_->setText(QStringLiteral("…"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);

    mapping_ = new QGroupBox(QStringLiteral("Zuordnung"), this);
    mapping_->setObjectName(QStringLiteral("cxGroupBox1"));
    auto* grid = new QGridLayout(mapping_);
    const auto& fields = logic_.kind().fields;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        auto* combo = new platform::PickerBox(mapping_);
        // f starts at 0, so the names read cxComboBox1 upward, matching the slots of
        // logic_.cxComboBox.
        combo->setObjectName(QStringLiteral("cxComboBox%1").arg(f + 1));
        combo->setMinimumWidth(200);
        // activated fires only on a user choice, never on the programmatic rebuild in showState;
        // the chosen text, or the empty entry, goes into the field's slot.
        connect(combo, &QComboBox::activated, this, [this, f, combo](int index) {
            logic_.cxComboBox[f] = combo->itemText(index);
        });
        grid->addWidget(new QLabel(fields[f].label, mapping_), static_cast<int>(f), 0);
        grid->addWidget(combo, static_cast<int>(f), 1);
        combos_.push_back(combo);
    }

    import_ = new QPushButton(QStringLiteral("Import"), this);
    import_->setObjectName(QStringLiteral("cxButton1"));
    // Enter in the file field reads the typed path; it must not start the import as well.
    import_->setAutoDefault(false);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(import_);

    layout_ = new QVBoxLayout(this);
    layout_->addLayout(fileRow);
    layout_->addWidget(mapping_);
    layout_->addLayout(buttons_);

    // A typed path is read on Enter or when the field is left.
    connect(file_, &QLineEdit::editingFinished, this, [this] {
        // Once per edit: a message shown while reading takes the focus and ends editing again.
        if (!file_->isModified())
            return;
        // Cleared before the call, so a second editingFinished raised while reading finds the
        // field unmodified and returns early.
        file_->setModified(false);
        logic_.cxButtonEdit1Exit(file_->text());
        showState();
    });
    connect(browse_, &QToolButton::clicked, this, [this] {
        logic_.cxButtonEdit1PropertiesButtonClick();
        showState();
    });
    connect(import_, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        showState();
    });
    showState();
}

CsvImportFormDialog::~CsvImportFormDialog()
{
    // The logic can outlive this window, so it must not keep a pointer to the destroyed progress
    // window.
    logic_.setProgress(nullptr);
}

void CsvImportFormDialog::done(int result)
{
    // "Abbrechen" of the progress ends a run; the window waits for it.
    if (logic_.isRunning())
        return;
    // accept, reject and closing the window all pass through done, so FormClose runs once for each
    // close that is let through.
    logic_.FormClose();
    QDialog::done(result);
}

void CsvImportFormDialog::showState()
{
    // Set only on a difference, since setText also resets the modified flag and moves the cursor
    // while the bookkeeper may be typing.
    if (file_->text() != logic_.cxButtonEdit1)
        file_->setText(logic_.cxButtonEdit1);
    file_->setEnabled(logic_.cxButtonEdit1Enabled());
    // An empty first entry leaves a field without a column.
    const QStringList items = QStringList{QString()} + logic_.cxComboBoxItems;
    for (std::size_t f = 0; f < combos_.size(); ++f) {
        QComboBox* combo = combos_[f];
        // Signals are blocked so that clearing and refilling the combo sends no index changes
        // while it is rebuilt.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(items);
        // A mapping not in the list gives -1, clamped to 0, the empty entry; with items {"",
        // "Datum", "Betrag"} and mapping "Betrag", index 2 is selected.
        combo->setCurrentIndex(std::max(0, static_cast<int>(items.indexOf(logic_.cxComboBox[f]))));
    }
    mapping_->setEnabled(logic_.cxGroupBox1Enabled);
    browse_->setEnabled(logic_.cxButtonEdit1Enabled());
    import_->setEnabled(logic_.cxButton1Enabled());
}

}  // namespace exchange
