#include "app/create/ui/NewBookkeepingDialog.h"

#include "app/create/CurrencyCodes.h"
#include "app/create/TNewBH.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace app {
namespace {

// The background of the inputs that must be filled.
const QColor kRequired(0xFD, 0xFA, 0xE3);

void markRequired(QWidget* input)
{
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, kRequired);
    palette.setColor(QPalette::Button, kRequired);
    input->setPalette(palette);
}

}  // namespace

NewBookkeepingDialog::NewBookkeepingDialog(TNewBH& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TNewBH::Caption);
    logic_.FormShow();

    auto* mandant = new QGroupBox(QStringLiteral("Mandant"), this);
    auto* mandantForm = new QFormLayout(mandant);
    eFirma_ = binder_.lineEdit(logic_.eFirma);
    auto* eBezeichnung = binder_.lineEdit(logic_.eBezeichnung);
    cbKontenPlan_ = binder_.picker(logic_.cbKontenPlan);
    eFirma_->setObjectName(QStringLiteral("eFirma"));
    cbKontenPlan_->setObjectName(QStringLiteral("cbKontenPlan"));
    cbKontenPlan_->setToolTip(QStringLiteral("SKR3, SKR4 für Buchhaltung mit oder ohne Fremdwährungen"));
    mandantForm->addRow(QStringLiteral("Firma/Name"), eFirma_);
    mandantForm->addRow(QStringLiteral("Bezeichnung"), eBezeichnung);
    mandantForm->addRow(QStringLiteral("Strasse"), binder_.lineEdit(logic_.eStrasse));
    mandantForm->addRow(QStringLiteral("PLZ"), binder_.lineEdit(logic_.ePLZ));
    mandantForm->addRow(QStringLiteral("Ort"), binder_.lineEdit(logic_.eOrt));
    mandantForm->addRow(QStringLiteral("Kontenplan"), cbKontenPlan_);
    mandantForm->addRow(QStringLiteral("MwSt-Nr"), binder_.lineEdit(logic_.eUSt));
    mandantForm->addRow(QStringLiteral("Ref-Nr (Post)"), binder_.lineEdit(logic_.eRef));

    auto* phase = new QGroupBox(QStringLiteral("Buchungsphase"), this);
    auto* phaseForm = new QFormLayout(phase);
    auto* cxDateEdit1 = binder_.dateEdit(logic_.cxDateEdit1);
    auto* cxDateEdit2 = binder_.dateEdit(logic_.cxDateEdit2);
    phaseForm->addRow(QStringLiteral("Buchungsbeginn"), cxDateEdit1);
    phaseForm->addRow(QStringLiteral("Buchungsende"), cxDateEdit2);

    auto* currencies = new QGroupBox(QStringLiteral("Währungen"), this);
    auto* currencyForm = new QFormLayout(currencies);
    auto* cbBasisWaehrung = binder_.textCombo(CurrencyCodes(), logic_.cbBasisWaehrung);
    currencyForm->addRow(QStringLiteral("Basiswährung"), cbBasisWaehrung);
    // "Mit Fremdwährungen" and "Zweite Währung" exist but are not shown.
    auto* cFW = binder_.checkBox(QStringLiteral("Mit Fremdwährungen"), logic_.cFW, [this] { logic_.cFWClick(); });
    cFW->hide();
    cbZweitWaehrung_ = binder_.textCombo(CurrencyCodes(), logic_.cbZweitWaehrung);
    cbZweitWaehrung_->setObjectName(QStringLiteral("cbZweitWaehrung"));
    cbZweitWaehrung_->hide();

    auto* sollIst = binder_.radioGroup(QStringLiteral("Soll-/Ist-Versteuerung"),
                                       {QStringLiteral("Vereinbart"), QStringLiteral("Vereinnahmt")}, logic_.cxRadioGroup1);
    auto* methode = binder_.radioGroup(
        QStringLiteral("Versteuerungs-Methode"),
        {QStringLiteral("Effektiv"), QStringLiteral("Saldo/Pauschal"), QStringLiteral("MwSt-frei")}, logic_.cxRadioGroup2);

    auto* accounts = new QGroupBox(QStringLiteral("Konten für automatische Buchungen"), this);
    auto* accountForm = new QFormLayout(accounts);
    for (const auto& [name, caption, text] :
         {std::tuple<const char*, QString, QString*>{"lDebitoren", QStringLiteral("Debitoren"), &logic_.lDebitoren},
          {"lKreditoren", QStringLiteral("Kreditoren"), &logic_.lKreditoren},
          {"lErhalteneSkonti", QStringLiteral("Erhaltene Skonti"), &logic_.lErhalteneSkonti},
          {"lGewaehrteSkonti", QStringLiteral("Gewährte Skonti"), &logic_.lGewaehrteSkonti}}) {
        auto* shown = binder_.lineEdit(*text);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setReadOnly(true);
        shown->setFrame(false);
        shown->setBackgroundRole(QPalette::Window);
        accountForm->addRow(caption, shown);
    }

    for (QWidget* required : std::initializer_list<QWidget*>{eFirma_, eBezeichnung, cbKontenPlan_, cxDateEdit1,
                                                             cxDateEdit2, cbBasisWaehrung})
        markRequired(required);

    auto* cxButton3 = new QPushButton(QStringLiteral("Speichern"), this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    auto* cxButton1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(cxButton3, &QPushButton::clicked, this, &NewBookkeepingDialog::save);
    connect(cxButton1, &QPushButton::clicked, this, &NewBookkeepingDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(mandant);
    left->addWidget(accounts);
    auto* right = new QVBoxLayout;
    right->addWidget(phase);
    right->addWidget(currencies);
    right->addWidget(sollIst);
    right->addWidget(methode);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton3);
    buttons->addWidget(cxButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showEnabling();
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
    eFirma_->setFocus();
    if (logic_.cxButton3Click())
        accept();
}

void NewBookkeepingDialog::reject()
{
    logic_.cxButton1Click();
    QDialog::reject();
}

}  // namespace app
