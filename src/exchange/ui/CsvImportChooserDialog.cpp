/*
 * Builds two chooser windows that share one layout helper: a radio group above a right-aligned
 * default OK button. The import chooser lays its kinds out in two columns, disables those the
 * logic reports unavailable and writes each click into cxRadioGroup1. Its OK asks the logic to act
 * on the choice and closes only when the logic sets Closed. The account-method window binds its
 * radio group through a FormBinder and always closes after OK.
 */
#include "exchange/ui/CsvImportChooserDialog.h"

#include "exchange/TCSVImport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace exchange {
namespace {

// The radio group above the button "OK" ("cxButton1") at the bottom right; returns the button.
QPushButton* layOutWithOk(QDialog* dialog, QGroupBox* group)
{
    group->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("cxButton1"));
    // Default button, so Enter anywhere in the window presses OK.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(group);
    layout->addLayout(buttons);
    return ok;
}

}  // namespace

CsvImportChooserDialog::CsvImportChooserDialog(TCSVImport& logic, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(TCSVImport::Caption);
    logic.FormShow();
    auto* box = new QGroupBox(TCSVImport::GroupCaption, this);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    const QStringList& items = TCSVImport::Items();
    // Rounded up so the first column takes the odd item: both 8 and 7 kinds give 4 rows.
    const int rows = static_cast<int>((items.size() + 1) / 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setEnabled(logic.isAvailable(i));
        if (i == TCSVImport::Sachkonten && !logic.takesAccountImport())
            button->setToolTip(TCSVImport::KeinKontenImportText);
        button->setChecked(i == logic.cxRadioGroup1);
        group->addButton(button, i);
        // Filled column by column: with 4 rows, index 5 goes to row 1 of column 1.
        grid->addWidget(button, i % rows, i / rows);
    }
    // The id given to addButton is the item's index, so the logic receives the same number the
    // grid was built from.
    connect(group, &QButtonGroup::idClicked, this, [&logic](int id) { logic.cxRadioGroup1 = id; });
    // The chooser stays open for the next import.
    connect(layOutWithOk(this, box), &QPushButton::clicked, this, [this, &logic] {
        logic.cxButton1Click();
        if (logic.Closed)
            accept();
    });
}

SelKontoImportDialog::SelKontoImportDialog(TSelKontoImport& logic, QWidget* parent)
    : QDialog(parent)
    , binder_(this, platform::FormBinder::FontSize::ProgramDefault)
{
    setWindowTitle(TSelKontoImport::Caption);
    QGroupBox* box = binder_.radioGroup(TSelKontoImport::GroupCaption, TSelKontoImport::Items, logic.cxRadioGroup1);
    connect(layOutWithOk(this, box), &QPushButton::clicked, this, [this, &logic] {
        logic.cxButton1Click();
        accept();
    });
    // Runs once the group exists, so the radio buttons start from the logic's cxRadioGroup1.
    binder_.refresh();
}

}  // namespace exchange
