/*
 * Edits one account for a TKontoSet: name, number within a shown range, foreign currency, VAT
 * code, VAT figure, category, two flags and a cost distribution. Each widget writes its value into
 * the matching logic field on user input. The figure and category lists call the logic's close-up
 * handlers, which may change several fields, so the whole form is then redrawn by showValues.
 * showValues is where logic values, visibility and enabled flags reach the widgets, blocking
 * signals where a programmatic change would otherwise write back. Closing by any path calls
 * FormClose first.
 */
#include "accounts/ui/KontoDialog.h"

#include "accounts/TKontoSet.h"
#include "accounts/ui/OkCancelButtons.h"
#include "platform/ui/PickerBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace accounts {

KontoDialog::KontoDialog(TKontoSet& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
{
    setWindowTitle(logic_.Caption);
    name_ = new QLineEdit(this);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.cxTextEdit1 = text; });

    numberBox_ = new QGroupBox(QStringLiteral("Kontonummer"), this);
    auto* range = new QHBoxLayout;
    // The five labels are kept in rangeLabels_ so showValues can hide the whole range line at
    // once; the bound texts are read only here and are not refreshed later.
    for (const QString& text : {QStringLiteral("Grösser gleich"), logic_.cxTextEdit2, QStringLiteral("und"),
                                QStringLiteral("Kleiner gleich"), logic_.cxTextEdit3}) {
        auto* label = new QLabel(text, numberBox_);
        rangeLabels_ << label;
        range->addWidget(label);
    }
    number_ = new QSpinBox(numberBox_);
    number_->setRange(0, std::numeric_limits<int>::max());
    connect(number_, &QSpinBox::valueChanged, this, [this](int value) { logic_.cxCurrencyEdit1 = value; });
    auto* numberForm = new QFormLayout(numberBox_);
    numberForm->addRow(range);
    numberForm->addRow(QStringLiteral("Eingabe"), number_);

    currency_ = new platform::PickerBox(this);
    currency_->addItems(logic_.cxComboBox1_Items);
    connect(currency_, &QComboBox::currentTextChanged, this, [this](const QString& text) { logic_.cxComboBox1 = text; });

    vatCode_ = new platform::PickerBox(this);
    vatCode_->setObjectName(QStringLiteral("lupMwStNr"));
    // An empty first entry with empty data stands for no VAT code; when lupMwStNr matches no
    // entry's code, findData returns -1 and showValues clamps it to 0, selecting this entry.
    vatCode_->addItem(QString(), QString());
    for (const AccountLookups::VatCodeEntry& code : logic_.lupMwStNr_Items)
        vatCode_->addItem(code.Label, code.Code);
    // currentIndexChanged also fires on programmatic changes, which is why showValues blocks it
    // while selecting.
    connect(vatCode_, &QComboBox::currentIndexChanged, this,
            [this] { logic_.lupMwStNr = vatCode_->currentData().toString(); });

    kennziffer_ = new platform::PickerBox(this);
    kennziffer_->setObjectName(QStringLiteral("cxlupKennziffer"));
    for (const KennzifferEntry& entry : logic_.cxlupKennziffer_Items)
        kennziffer_->addItem(entry.Kennzahl + QStringLiteral(" ") + entry.Bezeichnung);
    // No entry is preselected; showKennziffer picks the one the logic's index names.
    kennziffer_->setCurrentIndex(-1);
    kennzahl_ = new QLineEdit(this);
    kennzahl_->setObjectName(QStringLiteral("eKennzahl"));
    // Only digits may be typed, and an empty text is accepted.
    kennzahl_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), kennzahl_));
    // Typing a figure only re-syncs the list; it does not redraw the rest of the form.
    connect(kennzahl_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.eKennzahl = text;
        showKennziffer();
    });
    // The logic's close-up handler derives its fields from the chosen index, and the full redraw
    // shows whatever it changed.
    connect(kennziffer_, &QComboBox::activated, this, [this](int index) {
        logic_.cxlupKennzifferPropertiesCloseUp(index);
        showValues();
    });

    kategorie_ = new platform::PickerBox(this);
    kategorie_->setObjectName(QStringLiteral("cxlupKategorie"));
    // Its code is the key typing chooses by: "303" is "Dienstleistungserlöse (303)".
    for (const KategorieEntry& entry : logic_.cxlupKategorie_Items)
        kategorie_->addItem(entry.Kategorie + QStringLiteral(" (") + QString::number(entry.Kat_Code) + ')',
                            QString::number(entry.Kat_Code));
    kategorie_->setCurrentIndex(-1);
    kategorieCode_ = new QSpinBox(this);
    kategorieCode_->setObjectName(QStringLiteral("eKategorie"));
    kategorieCode_->setRange(0, std::numeric_limits<int>::max());
    // Unlike the text field, this fires on programmatic setValue too, so showValues sets it under
    // a signal blocker.
    connect(kategorieCode_, &QSpinBox::valueChanged, this, [this](int value) {
        logic_.eKategorie = value;
        showKategorie();
    });
    connect(kategorie_, &QComboBox::activated, this, [this](int index) {
        logic_.cxlupKategoriePropertiesCloseUp(index);
        showValues();
    });

    vatAccount_ = new QCheckBox(QStringLiteral("MwSt-Konto"), this);
    // Using clicked, not toggled, means setChecked in showValues never runs cxCheckBox1Click; the
    // handler may change flags that govern other widgets, hence the redraw.
    connect(vatAccount_, &QCheckBox::clicked, this, [this](bool checked) {
        logic_.cxCheckBox1 = checked;
        logic_.cxCheckBox1Click();
        showValues();
    });
    costType_ = new QCheckBox(QStringLiteral("Kostenart"), this);
    connect(costType_, &QCheckBox::clicked, this, [this](bool checked) { logic_.cxCheckBox2 = checked; });
    distribution_ = new platform::PickerBox(this);
    for (const KostenVerteilungEntry& entry : logic_.cbKostenVerteilung_Items)
        distribution_->addItem(entry.text());
    // cbKostenVerteilung is the index into cbKostenVerteilung_Items, which showValues applies
    // directly.
    connect(distribution_, &QComboBox::activated, this, [this](int index) { logic_.cbKostenVerteilung = index; });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kontoname"), name_);
    form->addRow(numberBox_);
    currencyLabel_ = new QLabel(QStringLiteral("Fremdwährung"), this);
    form->addRow(currencyLabel_, currency_);
    form->addRow(QStringLiteral("MwSt-Code"), vatCode_);
    auto* kennzifferRow = new QHBoxLayout;
    kennzifferRow->addWidget(kennziffer_, 1);
    kennzifferRow->addWidget(kennzahl_);
    form->addRow(QStringLiteral("MwSt-Kennziffer"), kennzifferRow);
    auto* kategorieRow = new QHBoxLayout;
    kategorieRow->addWidget(kategorie_, 1);
    kategorieRow->addWidget(kategorieCode_);
    form->addRow(QStringLiteral("Konto-Kategorie"), kategorieRow);
    form->addRow(vatAccount_);
    form->addRow(costType_);
    distributionLabel_ = new QLabel(QStringLiteral("Kostenverteilung"), this);
    form->addRow(distributionLabel_, distribution_);

    // As in the group dialog, OK runs OKClick and returns closeRequested(), Cancel runs
    // cxButton2Click, and the third callback redraws.
    auto* buttons = okCancelButtons(
        *this, [this] { logic_.OKClick(); return logic_.closeRequested(); }, [this] { logic_.cxButton2Click(); },
        [this] { showValues(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    showValues();
}

void KontoDialog::showValues()
{
    name_->setText(logic_.cxTextEdit1);
    numberBox_->setEnabled(logic_.cxGroupBox1_Enabled);
    for (QLabel* label : rangeLabels_)
        label->setVisible(logic_.rangeLabels_Visible);
    {
        const QSignalBlocker blocker(number_);
        number_->setValue(logic_.cxCurrencyEdit1);
    }
    {
        const QSignalBlocker blocker(currency_);
        // findText gives -1 for a currency not in the list, which leaves the picker empty.
        currency_->setCurrentIndex(currency_->findText(logic_.cxComboBox1));
    }
    currency_->setVisible(logic_.cxComboBox1_Visible);
    currencyLabel_->setVisible(logic_.cxComboBox1_Visible);
    currency_->setEnabled(logic_.cxComboBox1_Enabled);
    {
        const QSignalBlocker blocker(vatCode_);
        vatCode_->setCurrentIndex(std::max(0, vatCode_->findData(logic_.lupMwStNr)));
    }
    vatCode_->setEnabled(logic_.lupMwStNr_Enabled);
    kennziffer_->setEnabled(logic_.cxlupKennziffer_Enabled);
    kennzahl_->setEnabled(logic_.cxlupKennziffer_Enabled);
    // setText does not emit textEdited, so no blocker is needed here.
    kennzahl_->setText(logic_.eKennzahl);
    showKennziffer();
    kategorie_->setEnabled(logic_.cxlupKategorie_Enabled);
    kategorieCode_->setEnabled(logic_.cxlupKategorie_Enabled);
    {
        const QSignalBlocker blocker(kategorieCode_);
        kategorieCode_->setValue(logic_.eKategorie);
    }
    showKategorie();
    vatAccount_->setVisible(logic_.cxCheckBox1_Visible);
    vatAccount_->setChecked(logic_.cxCheckBox1);
    costType_->setVisible(logic_.cxCheckBox2_Visible);
    costType_->setChecked(logic_.cxCheckBox2);
    distribution_->setVisible(logic_.cbKostenVerteilung_Visible);
    distributionLabel_->setVisible(logic_.cbKostenVerteilung_Visible);
    // No blocker is needed; only activated is connected, and programmatic changes do not send it.
    distribution_->setCurrentIndex(logic_.cbKostenVerteilung);
}

// The list shows the figure the number field holds.
void KontoDialog::showKennziffer()
{
    const QSignalBlocker blocker(kennziffer_);
    kennziffer_->setCurrentIndex(logic_.cxlupKennziffer_Index());
}

// The list shows the category the number field names (a proposed or typed one too).
void KontoDialog::showKategorie()
{
    const QSignalBlocker blocker(kategorie_);
    // A -1 from the logic clears the selection.
    kategorie_->setCurrentIndex(logic_.cxlupKategorie_Index());
}

void KontoDialog::done(int result)
{
    logic_.FormClose();
    QDialog::done(result);
}

}  // namespace accounts
