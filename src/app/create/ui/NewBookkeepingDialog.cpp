/*
 * Builds the Qt widget for the "Neue Buchhaltung" logic, with each input bound through a
 * FormBinder to a field of TNewBH. The constructor first resets the logic, then lays out the
 * groups and marks the required inputs. It connects the buttons and sets the enable state of the
 * chart picker and of the second currency. "Speichern" runs the logic's check and store and closes
 * only when that succeeds. Closing by any other way goes through reject.
 */
#include "app/create/ui/NewBookkeepingDialog.h"

#include "books/CurrencyCodes.h"
#include "app/create/TNewBH.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace app {
namespace {

// The background of the inputs that must be filled.
const QColor kRequired(0xFD, 0xFA, 0xE3);

// Both colours are set: Base colours the line edits and Button the combo boxes.
void markRequired(QWidget* input)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, kRequired);
    palette.setColor(QPalette::Button, kRequired);
    input->setPalette(palette);
}

}  // namespace

// Laid out in the order of typing: the client, the period, the currencies and the VAT method, then
// the chart with the accounts it brings. Tab follows that order.
NewBookkeepingDialog::NewBookkeepingDialog(TNewBH& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this, platform::FormBinder::FontSize::ProgramDefault)  // no bookkeeping is open while it shows
{
    setWindowTitle(TNewBH::Caption);
    setSizeGripEnabled(true);
    // Runs before the widgets are bound, so they are built over the reset values and the filled
    // chart list.
    logic_.FormShow();

    auto* mandant = new QGroupBox(QStringLiteral("Mandant"), this);
    auto* mandantForm = new QFormLayout(mandant);
    eFirma_ = binder_.lineEdit(logic_.eFirma);
    eFirma_->setObjectName(QStringLiteral("eFirma"));
    // The frame and text margins of a line edit beside its text.
    constexpr int kLineEditMargins = 16;
    // Example: if the long name measures 300 pixels in the edit's font, the field is at least 316
    // pixels wide.
    eFirma_->setMinimumWidth(eFirma_->fontMetrics().horizontalAdvance(LongCompanyName) + kLineEditMargins);
    auto* eBezeichnung = binder_.lineEdit(logic_.eBezeichnung);
    auto* eStrasse = binder_.lineEdit(logic_.eStrasse);
    auto* ePLZ = binder_.lineEdit(logic_.ePLZ);
    auto* eOrt = binder_.lineEdit(logic_.eOrt);
    auto* eUSt = binder_.lineEdit(logic_.eUSt);
    auto* eRef = binder_.lineEdit(logic_.eRef);
    mandantForm->addRow(QStringLiteral("Firma/Name"), eFirma_);
    mandantForm->addRow(QStringLiteral("Bezeichnung"), eBezeichnung);
    mandantForm->addRow(QStringLiteral("Strasse"), eStrasse);
    mandantForm->addRow(QStringLiteral("PLZ"), ePLZ);
    mandantForm->addRow(QStringLiteral("Ort"), eOrt);
    mandantForm->addRow(QStringLiteral("MwSt-Nr"), eUSt);
    mandantForm->addRow(QStringLiteral("Ref-Nr (Post)"), eRef);

    auto* phase = new QGroupBox(QStringLiteral("Buchungsphase"), this);
    auto* phaseForm = new QFormLayout(phase);
    auto* cxDateEdit1 = binder_.dateEdit(logic_.cxDateEdit1);
    auto* cxDateEdit2 = binder_.dateEdit(logic_.cxDateEdit2);
    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxDateEdit2->setObjectName(QStringLiteral("cxDateEdit2"));
    phaseForm->addRow(QStringLiteral("Buchungsbeginn"), cxDateEdit1);
    phaseForm->addRow(QStringLiteral("Buchungsende"), cxDateEdit2);

    auto* currencies = new QGroupBox(QStringLiteral("Währungen"), this);
    auto* currencyForm = new QFormLayout(currencies);
    // Both currency combos offer the same list of codes; the chosen text is written to the logic's
    // field.
    auto* cbBasisWaehrung = binder_.textCombo(books::CurrencyCodes(), logic_.cbBasisWaehrung);
    cbBasisWaehrung->setObjectName(QStringLiteral("cbBasisWaehrung"));
    currencyForm->addRow(QStringLiteral("Basiswährung"), cbBasisWaehrung);
    // Toggling the box runs cFWClick, which sets the second-currency enable flag from cFW.
    auto* cFW = binder_.checkBox(QStringLiteral("Mit Fremdwährungen"), logic_.cFW, [this] { logic_.cFWClick(); });
    cFW->setObjectName(QStringLiteral("cFW"));
    currencyForm->addRow(cFW);
    cbZweitWaehrung_ = binder_.textCombo(books::CurrencyCodes(), logic_.cbZweitWaehrung);
    cbZweitWaehrung_->setObjectName(QStringLiteral("cbZweitWaehrung"));
    currencyForm->addRow(QStringLiteral("Zweite Währung"), cbZweitWaehrung_);

    auto* sollIst = binder_.radioGroup(QStringLiteral("Soll-/Ist-Versteuerung"),
                                       {QStringLiteral("Vereinbart"), QStringLiteral("Vereinnahmt")}, logic_.cxRadioGroup1);
    auto* methode = binder_.radioGroup(
        QStringLiteral("Versteuerungs-Methode"),
        {QStringLiteral("Effektiv"), QStringLiteral("Saldo/Pauschal"), QStringLiteral("MwSt-frei")}, logic_.cxRadioGroup2);

    // The picker is filled from the logic's cbKontenPlan, which FormShow has already loaded.
    cbKontenPlan_ = binder_.picker(logic_.cbKontenPlan);
    cbKontenPlan_->setObjectName(QStringLiteral("cbKontenPlan"));
    cbKontenPlan_->setToolTip(QStringLiteral("SKR3, SKR4 für Buchhaltung mit oder ohne Fremdwährungen"));
    auto* chartForm = new QFormLayout;
    chartForm->addRow(QStringLiteral("Kontenplan"), cbKontenPlan_);
    auto* accounts = new QGroupBox(QStringLiteral("Konten für automatische Buchungen"), this);
    auto* accountForm = new QFormLayout(accounts);
    // Each label shows the logic's account text; the object names match the logic's field names.
    for (const auto& [name, caption, text] :
         {std::tuple<const char*, QString, QString*>{"lDebitoren", QStringLiteral("Debitoren"), &logic_.lDebitoren},
          {"lKreditoren", QStringLiteral("Kreditoren"), &logic_.lKreditoren},
          {"lErhalteneSkonti", QStringLiteral("Erhaltene Skonti"), &logic_.lErhalteneSkonti},
          {"lGewaehrteSkonti", QStringLiteral("Gewährte Skonti"), &logic_.lGewaehrteSkonti}}) {
        QLabel* shown = binder_.shownText(*text);
        shown->setObjectName(QString::fromLatin1(name));
        accountForm->addRow(caption, shown);
    }

    // The same six inputs that inputsComplete requires.
    for (QWidget* required : std::initializer_list<QWidget*>{eFirma_, eBezeichnung, cbKontenPlan_, cxDateEdit1,
                                                             cxDateEdit2, cbBasisWaehrung})
        markRequired(required);

    auto* cxButton3 = new QPushButton(QStringLiteral("Speichern"), this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    auto* cxButton1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    // Save goes through the logic's check; Abbrechen uses the reject override.
    connect(cxButton3, &QPushButton::clicked, this, &NewBookkeepingDialog::save);
    connect(cxButton1, &QPushButton::clicked, this, &NewBookkeepingDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(phase);
    right->addWidget(currencies);
    right->addWidget(sollIst);
    right->addWidget(methode);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(mandant, 1);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton3);
    buttons->addWidget(cxButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(chartForm);
    layout->addWidget(accounts);
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab follows the typing order of the layout rather than the order of creation.
    platform::FormBinder::setTabOrder({eFirma_, eBezeichnung, eStrasse, ePLZ, eOrt, eUSt, eRef, cxDateEdit1, cxDateEdit2,
                                       cbBasisWaehrung, cFW, cbZweitWaehrung_, sollIst, methode, cbKontenPlan_, cxButton3,
                                       cxButton1});
    eFirma_->setFocus();
    // Shows the flags that FormShow set before the change signals are connected.
    showEnabling();
    // Connected after the binder's widgets were made, so by Qt's order of connection the logic's
    // own handlers have updated the flags before they are shown.
    connect(cbKontenPlan_, &QComboBox::currentIndexChanged, this, &NewBookkeepingDialog::showEnabling);
    connect(cFW, &QCheckBox::toggled, this, &NewBookkeepingDialog::showEnabling);
}

void NewBookkeepingDialog::showEnabling()
{
    cbKontenPlan_->setEnabled(logic_.cbKontenPlanEnabled);
    cbZweitWaehrung_->setEnabled(logic_.cbZweitWaehrungEnabled);
}

void NewBookkeepingDialog::save()
{
    // Focus moves to Firma/Name before the check. accept() is called only when the logic has
    // stored the row; otherwise every input keeps its text.
    eFirma_->setFocus();
    if (logic_.cxButton3Click())
        accept();
}

void NewBookkeepingDialog::reject()
{
    // Escape and the window's close button also arrive here, so ExitDlg stays true and nothing is
    // stored.
    logic_.cxButton1Click();
    QDialog::reject();
}

}  // namespace app
