/*
 * Edits the list of BWA report categories held by a TKategorie: a read-only grid of code and name
 * rows, a delete button, and a form for a new category. Each widget writes its value straight into
 * the logic's fields, and the delete and save buttons call the logic and then rebuild the grid
 * from gridKategorie through showValues. FormShow runs before any widget is built, so the logic's
 * lists are filled when the pickers and grid read them.
 */
#include "accounts/ui/KategorieDialog.h"

#include "accounts/TKategorie.h"
#include "platform/ui/PickerBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace accounts {

namespace {

// Fills a picker with the groups' texts and keeps the caller's index in step with the user's
// choice; only activated updates index, so the setCurrentIndex call here never writes back.
QComboBox* groupCombo(const std::vector<TGruppe_Template>& groups, int& index, QWidget* parent)
{
    auto* combo = new platform::PickerBox(parent);
    for (const TGruppe_Template& group : groups)
        combo->addItem(group.text());
    combo->setCurrentIndex(index);
    QObject::connect(combo, &QComboBox::activated, parent, [&index](int chosen) { index = chosen; });
    return combo;
}

}  // namespace

KategorieDialog::KategorieDialog(TKategorie& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
{
    setWindowTitle(logic_.Caption);
    logic_.FormShow();

    grid_ = new QTableWidget(this);
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Kategorie")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the row is taken from the signal; FocusedRow is what showValues reselects after a
    // rebuild.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { logic_.FocusedRow = row; });
    auto* deleteButton = new QPushButton(QStringLiteral("Löschen"), this);
    deleteButton->setToolTip(QStringLiteral("Datensatz löschen"));
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        // The deletion is the logic's; showValues then redraws the grid from its possibly
        // shortened list.
        logic_.Navigator.click();
        showValues();
    });

    auto* newCategory = new QGroupBox(QStringLiteral("Neue Kategorie für BWA-Report"), this);
    code_ = new QSpinBox(newCategory);
    code_->setRange(0, std::numeric_limits<int>::max());
    code_->setGroupSeparatorShown(true);
    connect(code_, &QSpinBox::valueChanged, this, [this](int value) { logic_.ceKat_Code = value; });
    name_ = new QLineEdit(newCategory);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.eKategorie = text; });
    bwa_ = groupCombo(logic_.cbBWA, logic_.cbBWA_Index, newCategory);
    kontenklasse_ = groupCombo(logic_.cbKontenklasse, logic_.cbKontenklasse_Index, newCategory);
    aufwand_ = new QRadioButton(QStringLiteral("Aufwand"), newCategory);
    ertrag_ = new QRadioButton(QStringLiteral("Ertrag"), newCategory);
    // Radio buttons sharing a parent are exclusive, so checking Aufwand unchecks Ertrag and sends
    // toggled(false), which sets rgAE to 0; that is why only Ertrag is connected.
    aufwand_->setChecked(logic_.rgAE == 0);
    ertrag_->setChecked(logic_.rgAE == 1);
    connect(ertrag_, &QRadioButton::toggled, this, [this](bool on) { logic_.rgAE = on ? 1 : 0; });
    auto* save = new QPushButton(QStringLiteral("Speichern"), newCategory);
    connect(save, &QPushButton::clicked, this, [this] {
        logic_.bSaveClick();
        showValues();
        // When the logic sets focusCode while saving, the cursor goes back to the code field for
        // the next entry.
        if (logic_.focusCode)
            code_->setFocus();
    });
    auto* kind = new QHBoxLayout;
    kind->addWidget(aufwand_);
    kind->addWidget(ertrag_);
    auto* form = new QFormLayout(newCategory);
    form->addRow(QStringLiteral("Kategorie Code"), code_);
    form->addRow(QStringLiteral("Kategorie Name"), name_);
    form->addRow(QStringLiteral("BWA Gruppe Nr"), bwa_);
    form->addRow(QStringLiteral("Kontenklasse Nr"), kontenklasse_);
    form->addRow(kind);
    form->addRow(save);

    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(deleteButton);
    gridButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(gridButtons);
    layout->addWidget(newCategory);
    showValues();
}

void KategorieDialog::showValues()
{
    // Blocking the grid keeps the refill and reselection from sending currentCellChanged back into
    // FocusedRow.
    const QSignalBlocker blocker(grid_);
    // The rows are rebuilt from gridKategorie each time: three entries give rows 0 to 2, each with
    // fresh items.
    grid_->setRowCount(static_cast<int>(logic_.gridKategorie.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const KategorieRow& kategorie = logic_.gridKategorie[static_cast<std::size_t>(row)];
        grid_->setItem(row, 0, new QTableWidgetItem(QString::number(kategorie.Kat_Code)));
        grid_->setItem(row, 1, new QTableWidgetItem(kategorie.Kategorie));
    }
    // A negative FocusedRow leaves nothing selected.
    if (logic_.FocusedRow >= 0)
        grid_->selectRow(logic_.FocusedRow);
}

}  // namespace accounts
