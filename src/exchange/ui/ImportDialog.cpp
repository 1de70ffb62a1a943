/*
 * Builds the import window over a TImport object and passes each button click to it. The
 * constructor calls FormShow, then binds the file label, the table combo and the mode group to the
 * logic's fields through the binder. After the open click and after the combo closes up, the
 * logic's enabled flags are copied onto the widgets again; the open click refreshes the bound
 * widgets first. Cancelling runs the logic's cancel handler before the dialog closes.
 */
#include "exchange/ui/ImportDialog.h"

#include "exchange/TImport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

ImportDialog::ImportDialog(TImport& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TImport::Caption);
    logic_.FormShow();

    auto* open = new QPushButton(TImport::OpenCaption, this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Datenbank-Datei"), this), 0, 0);
    grid->addWidget(binder_.shownText(logic_.cxLabel2), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Importieren aus "), this), 1, 0);
    tables_ = binder_.textCombo(logic_.cxComboBox1Items, logic_.cxComboBox1, [this] {
        logic_.cxComboBox1PropertiesCloseUp();
        showEnabling();
    });
    tables_->setObjectName(QStringLiteral("cxComboBox1"));
    grid->addWidget(tables_, 1, 1);
    modes_ = binder_.radioGroup(QStringLiteral("Transfermodus"), TImport::Modes, logic_.cxRadioGroup1);

    import_ = new QPushButton(QStringLiteral("Importieren"), this);
    import_->setObjectName(QStringLiteral("cxButton2"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(import_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(open);
    layout->addLayout(grid);
    layout->addWidget(modes_);
    layout->addLayout(buttons);

    connect(open, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        // The open click can change the bound fields, so the widgets are refreshed before the
        // enabled flags are read.
        binder_.refresh();
        showEnabling();
    });
    connect(import_, &QPushButton::clicked, this, [this] { logic_.cxButton2Click(); });
    connect(cancel, &QPushButton::clicked, this, &ImportDialog::reject);
    // Shows the enabling FormShow left before the dialog first appears.
    showEnabling();
}

void ImportDialog::showEnabling()
{
    tables_->setEnabled(logic_.cxComboBox1Enabled);
    modes_->setEnabled(logic_.cxRadioGroup1Enabled);
    import_->setEnabled(logic_.cxButton2Enabled);
}

void ImportDialog::reject()
{
    // QDialog routes Escape and closing the window through reject too, so the logic's cancel
    // handler runs for those as well as for the button.
    logic_.cxButton3Click();
    QDialog::reject();
}

}  // namespace exchange
