/*
 * Builds the Qt dialogs for the ESR import and wires them to TESRImport and TESRResult. The import
 * dialog binds each field to a member of the logic through FormBinder. Every button or combo
 * handler calls the logic first and then refreshes the binder, so the widgets show what the logic
 * changed. The import dialog lends the logic a Close hook for its lifetime, while the result
 * dialog shows texts read once when it is built. bindEsrDialogs registers both dialogs with
 * ModalDialogs and gives the import a Qt progress dialog.
 */
#include "partners/ui/EsrImportDialog.h"

#include "partners/payments/TESRImport.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/QtProgress.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace partners::payments {

EsrImportDialog::EsrImportDialog(TESRImport& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setObjectName(QStringLiteral("ESRImport"));
    setWindowTitle(TESRImport::Caption);
    auto* file = platform::named(binder_.lineEdit(logic_.cxButtonEdit1), "cxButtonEdit1");
    auto* browse = platform::named(platform::plainButton(QStringLiteral("…"), this), "cxButtonEdit1Button");
    connect(browse, &QPushButton::clicked, this, [this] {
        // The refresh afterwards shows in the edit whatever the handler put into cxButtonEdit1.
        logic_.cxButtonEdit1PropertiesButtonClick();
        binder_.refresh();
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file, 1);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ESR-File"), fileRow);
    // Changing the code calls the logic's change handler, then refreshes every bound widget from
    // the logic's fields.
    form->addRow(QStringLiteral("Code"), platform::named(binder_.textCombo(logic_.cbCodeItems, logic_.cbCode, [this] {
                                                             logic_.cbCodePropertiesEditValueChanged();
                                                             binder_.refresh();
                                                         }),
                                                         "cbCode"));
    form->addRow(QStringLiteral("Record Typ"),
                 platform::named(binder_.textCombo(TESRImport::RecordTypeItems, logic_.eRecordType),
                                 "eRecordType"));
    form->addRow(platform::named(binder_.radioGroup(QStringLiteral("Records Trennungen"), TESRImport::RecordsItems,
                                                    logic_.rgRecords),
                                 "rgRecords"));
    form->addRow(QStringLiteral("ESR Teilnehmenr Nr"), platform::named(binder_.lineEdit(logic_.eTeilnehmer_Nr), "eTeilnehmer_Nr"));
    form->addRow(QStringLiteral("Position Debitor-Nr in Ref"), platform::named(binder_.lineEdit(logic_.ePositionDeNr), "ePositionDeNr"));
    form->addRow(QStringLiteral("Anzahl Zeichen Debitor-Nr"), platform::named(binder_.lineEdit(logic_.eZeichenDeNr), "eZeichenDeNr"));
    form->addRow(QStringLiteral("Position Rechnungs-Nr in Ref"), platform::named(binder_.lineEdit(logic_.ePositionReNr), "ePositionReNr"));
    form->addRow(QStringLiteral("Anzahl Zeichen Rechnungs-Nr"), platform::named(binder_.lineEdit(logic_.eZeichenReNr), "eZeichenReNr"));
    form->addRow(QStringLiteral("Bank/Post Gegenkonto"), platform::named(binder_.lineEdit(logic_.eGegenkonto), "eGegenkonto"));

    auto* import = platform::named(platform::plainButton(QStringLiteral("Import"), this), "bImportESR");
    connect(import, &QPushButton::clicked, this, [this] {
        logic_.bImportESRClick();
        binder_.refresh();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(import);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The logic closes the dialog through this hook, and accept ends the exec in the bound
    // callback.
    logic_.Close = [this] { accept(); };
    binder_.refresh();
}

EsrImportDialog::~EsrImportDialog()
{
    // The hook captures this, so it is replaced with an empty one before the dialog goes. A later
    // Close call then does nothing.
    logic_.Close = [] {};
}

EsrResultDialog::EsrResultDialog(TESRResult& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ESRResult"));
    setWindowTitle(TESRResult::Caption);
    auto* form = new QFormLayout;
    const auto shown = [this](const QString& text, const char* name) {
        auto* field = platform::named(new QLineEdit(text, this), name);
        field->setReadOnly(true);
        return field;
    };
    form->addRow(QStringLiteral("Anzahl Transaktionen"), shown(logic.eATransaktionen, "eATransaktionen"));
    form->addRow(QStringLiteral("Währung"), shown(logic.eTransKurs, "eTransKurs"));
    form->addRow(QStringLiteral("Gesamtbetrag"), shown(logic.eGesamtBetrag, "eGesamtBetrag"));
    form->addRow(QStringLiteral("Erstellungsdatum"), shown(logic.eErstellungsDatum, "eErstellungsDatum"));
    form->addRow(QStringLiteral("Taxen"), shown(logic.eTaxes, "eTaxes"));
    form->addRow(QStringLiteral("Nicht verbucht"), shown(logic.eEDebitor, "eEDebitor"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The list of unstaged entries appears only when there are any.
    if (!logic.Unstaged.isEmpty()) {
        auto* list = platform::named(new QListWidget(this), "Unstaged");
        list->addItems(logic.Unstaged);
        layout->addWidget(list, 1);
    }
    auto* ok = platform::named(platform::plainButton(QStringLiteral("OK"), this), "bOK");
    connect(ok, &QPushButton::clicked, this, [this, &logic] {
        // The dialog is accepted first, and then the logic's OK handler runs.
        accept();
        logic.bOKClick();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void bindEsrDialogs(platform::ModalDialogs& dialogs, TESRImport& logic, QWidget* parent)
{
    // Created once for the parent and handed to the logic by reference.
    auto progress = std::make_shared<platform::QtProgress>(parent);
    logic.setProgress(*progress);
    // The binding keeps the import's progress alive.
    dialogs.bind(logic, [parent, progress](TESRImport& import) {
        // The dialog lives on the stack for one exec, so a new one is built each time the import
        // is shown.
        const platform::WorkingWindow working(parent);
        EsrImportDialog dialog(import, working.window());
        dialog.exec();
    });
    // The result dialog is bound to the ESRResult object that the import holds.
    platform::bindDialog<EsrResultDialog>(dialogs, logic.ESRResult(), parent);
}

}  // namespace partners::payments
