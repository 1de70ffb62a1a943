/*
 * Builds two windows over their logic objects. The account import window extends the common CSV
 * import window with tooltips, an optional category tree placed between the mapping and the
 * buttons, and a close button that tells the logic before rejecting. The export window is a group
 * of check boxes, one per export item, each writing straight into the logic's flag array, and a
 * start button that hands the run to the logic.
 */
#include "exchange/ui/CsvExchangeDialogs.h"

#include "exchange/AccountImportLines.h"
#include "exchange/CsvImportForms.h"
#include "exchange/TCSVExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace exchange {

namespace {

// `cxGrid1`: the categories under their class, every group expanded.
QTreeWidget* categoryGrid(const TCSVKontoImportForm& logic, QWidget* parent)
{
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    grid->setColumnCount(2);
    grid->setHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Kat_Code")});
    std::map<QString, QTreeWidgetItem*> groups;
    for (const accounts::KategorieEntry& entry : logic.cxGrid1) {
        // operator[] inserts a null pointer for a class not seen before, so the first entry of
        // each class creates its group row, and later entries find it through the map.
        QTreeWidgetItem*& group = groups[entry.Spalten_Name];
        if (!group) {
            group = new QTreeWidgetItem(grid, {entry.Spalten_Name});
            group->setFirstColumnSpanned(true);
        }
        // Each category row goes under its class in the order of cxGrid1; group rows appear in the
        // order their class first occurs.
        new QTreeWidgetItem(group, {entry.Kategorie, QString::number(entry.Kat_Code)});
    }
    grid->expandAll();
    grid->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

}  // namespace

CsvKontoImportDialog::CsvKontoImportDialog(TCSVKontoImportForm& logic, QWidget* parent)
    : CsvImportFormDialog(logic, parent)
{
    combo(KontoKlasse)->setToolTip(TCSVKontoImportForm::KontoklasseHint);
    importButton()->setToolTip(TCSVKontoImportForm::cxButton1Hint);
    if (logic.cxGrid1Visible) {
        // The base layout holds the file row at 0, the mapping at 1 and the buttons at 2, so the
        // label and grid land before the buttons; stretch 1 gives the grid the spare height.
        mainLayout()->insertWidget(2, new QLabel(TCSVKontoImportForm::KategorieCaption, this));
        mainLayout()->insertWidget(3, categoryGrid(logic, this), 1);
    }
    auto* close = new QPushButton(TCSVKontoImportForm::cxButton2Caption, this);
    close->setObjectName(QStringLiteral("cxButton2"));
    // Not auto-default, so Enter in the file field does not close the window.
    close->setAutoDefault(false);
    buttonRow()->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this, &logic] {
        logic.cxButton2Click();
        reject();
    });
}

CsvExportDialog::CsvExportDialog(TCSVExport& logic, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(TCSVExport::Caption);
    auto* box = new QGroupBox(TCSVExport::GroupCaption, this);
    auto* boxes = new QVBoxLayout(box);
    const QStringList& items = TCSVExport::Items();
    for (int i = 0; i < items.size(); ++i) {
        auto* check = new QCheckBox(items[i], box);
        // Index 0 gives cxCheckBox1, and so on upward.
        check->setObjectName(QStringLiteral("cxCheckBox%1").arg(i + 1));
        // The lambda keeps a reference into the logic's array, so each toggle writes the flag at
        // once and the logic must outlive the window.
        bool& ticked = logic.cxCheckBox[static_cast<std::size_t>(i)];
        check->setChecked(ticked);
        connect(check, &QCheckBox::toggled, this, [&ticked](bool on) { ticked = on; });
        boxes->addWidget(check);
    }
    auto* start = new QPushButton(TCSVExport::cxButton1Caption, this);
    start->setObjectName(QStringLiteral("cxButton1"));
    connect(start, &QPushButton::clicked, this, [&logic] { logic.cxButton1Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

}  // namespace exchange
