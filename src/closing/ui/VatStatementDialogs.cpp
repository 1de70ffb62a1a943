/*
 * Builds the window of a VAT statement around a `TMwStAbrechnung` logic object, binding each
 * widget through a `FormBinder` to a field of `logic_.Period` or to a rate of the saldo logic. The
 * base constructor lays out the period-kind radio group, the month, quarter and optional half-year
 * combos, the year combo and the run button. `MwStEffektivDialog` passes no half-years, while
 * `MwStSaldoDialog` passes half-years and appends two rate edits through `addRow`. A change of
 * period kind calls the logic's handler and then `refresh`, which re-reads the bound values and
 * enables only the combos the logic marks as enabled.
 */
#include "closing/ui/VatStatementDialogs.h"

#include "closing/MwStAbrechnung.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace closing {

namespace {

// The hourglass while a statement is computed and shown.
class BusyCursor {
public:
    // The override cursor is restored in the destructor, so it is also restored when
    // `cxButton1Click` throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors stack, so a copy would restore one cursor too many; copying is deleted.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

MwStAbrechnungDialog::MwStAbrechnungDialog(TMwStAbrechnung& logic, bool halfYears, QWidget* parent)
    : QDialog(parent), logic_(logic), binder_(this)
{
    setWindowTitle(logic_.Caption);
    QStringList kinds{QStringLiteral("Monat"), QStringLiteral("Quartal")};
    if (halfYears)
        kinds << QStringLiteral("Halbjahr");
    VatPeriodChoice& period = logic_.Period;
    // The logic handler runs first so that it sets the `...Enabled` flags before `refresh` reads
    // them.
    QGroupBox* kind = binder_.radioGroup(QString(), kinds, period.cxRadioGroup1, [this] {
        logic_.cxRadioGroup1PropertiesChange();
        refresh();
    });
    kind->setObjectName(QStringLiteral("cxRadioGroup1"));
    months_ = binder_.indexCombo(VatPeriodChoice::monthItems(), period.cxComboBox2);
    months_->setObjectName(QStringLiteral("cxComboBox2"));
    quarters_ = binder_.indexCombo(VatPeriodChoice::quarterItems(), period.cxComboBox3);
    quarters_->setObjectName(QStringLiteral("cxComboBox3"));
    QComboBox* year = binder_.editableTextCombo(period.Year.cbJahrItems, period.Year.cbJahr);
    year->setObjectName(QStringLiteral("cbJahr"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    // `fields_` is kept for `addRow`. The form sits in the outer layout before the button, so rows
    // that derived constructors add after this constructor returns still appear above the button.
    fields_ = new QFormLayout;
    fields_->addRow(QStringLiteral("Monat"), months_);
    fields_->addRow(QStringLiteral("Quartal"), quarters_);
    // Without half-years `halfYears_` stays null, and `refresh` tests it before use.
    if (halfYears) {
        halfYears_ = binder_.indexCombo(VatPeriodChoice::halfYearItems(), period.cxComboBox1);
        halfYears_->setObjectName(QStringLiteral("cxComboBox1"));
        fields_->addRow(QStringLiteral("Halbjahr"), halfYears_);
    }
    fields_->addRow(QStringLiteral("Voranmeldung Jahr"), year);
    layout->addLayout(fields_);
    auto* run = new QPushButton(logic_.ButtonCaption, this);
    run->setObjectName(QStringLiteral("cxButton1"));
    connect(run, &QPushButton::clicked, this, [this] {
        const BusyCursor busy;
        logic_.cxButton1Click();
    });
    layout->addWidget(run);
    // Makes the combos' enabled state match the period kind the logic starts with.
    refresh();
}

void MwStAbrechnungDialog::addRow(const QString& label, QWidget* field)
{
    fields_->addRow(label, field);
}

void MwStAbrechnungDialog::refresh()
{
    // The binder refresh comes first so the widgets show any values the logic has just changed.
    binder_.refresh();
    const VatPeriodChoice& period = logic_.Period;
    months_->setEnabled(period.cxComboBox2Enabled);
    quarters_->setEnabled(period.cxComboBox3Enabled);
    if (halfYears_)
        halfYears_->setEnabled(period.cxComboBox1Enabled);
}

MwStEffektivDialog::MwStEffektivDialog(TMwStEffektiv& logic, QWidget* parent)
    : MwStAbrechnungDialog(logic, false, parent)
{
}

// The saldo statement always has the half-year row, and its two rates come after the "Voranmeldung
// Jahr" row.
MwStSaldoDialog::MwStSaldoDialog(TMwStSaldo& logic, QWidget* parent) : MwStAbrechnungDialog(logic, true, parent)
{
    QLineEdit* first = binder().amountEdit(logic.ceFirstPercent);
    first->setObjectName(QStringLiteral("ceFirstPercent"));
    addRow(QStringLiteral("1. Satz"), first);
    QLineEdit* second = binder().amountEdit(logic.ceSecondPercent);
    second->setObjectName(QStringLiteral("ceSecondPercent"));
    addRow(QStringLiteral("2. Satz"), second);
}

}  // namespace closing
