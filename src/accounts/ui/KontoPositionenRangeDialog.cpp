/*
 * Shows the account range and date range of a TKontoPositionenRange. The binder makes two account
 * pickers and two date edits bound to the logic's fields, and its refresh copies the logic's
 * values into them. OK runs cxButton1Click and hands the logic's Closed flag back to
 * okCancelButtons, cancel runs cxButton2Click, and the third callback refreshes the binder.
 */
#include "accounts/ui/KontoPositionenRangeDialog.h"

#include "accounts/ledger/TKontoPositionenRange.h"
#include "accounts/ui/OkCancelButtons.h"

#include "platform/ui/DialogButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace accounts {

using platform::named;

KontoPositionenRangeDialog::KontoPositionenRangeDialog(TKontoPositionenRange& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    // FormShow runs before any bound widget is created or filled.
    logic_.FormShow();
    setWindowTitle(TKontoPositionenRange::Caption);
    auto* kontos = new QGroupBox(QStringLiteral("Kontos"), this);
    auto* kontoForm = new QFormLayout(kontos);
    auto* von = named(binder_.picker(logic_.cxComboBox1), "cxComboBox1");
    auto* bis = named(binder_.picker(logic_.cxComboBox2), "cxComboBox2");
    von->setMinimumWidth(260);
    kontoForm->addRow(QStringLiteral("Von Konto"), von);
    kontoForm->addRow(QStringLiteral("Bis Konto"), bis);
    auto* datum = new QGroupBox(QStringLiteral("Datum"), this);
    auto* datumForm = new QFormLayout(datum);
    auto* vonDatum = named(binder_.dateEdit(logic_.cxDateEdit1), "cxDateEdit1");
    auto* bisDatum = named(binder_.dateEdit(logic_.cxDateEdit2), "cxDateEdit2");
    datumForm->addRow(QStringLiteral("Von Datum"), vonDatum);
    datumForm->addRow(QStringLiteral("Bis Datum"), bisDatum);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kontos);
    layout->addWidget(datum);
    layout->addLayout(okCancelButtons(
        *this,
        [this] {
            logic_.cxButton1Click();
            return logic_.Closed;
        },
        [this] { logic_.cxButton2Click(); }, [this] { binder_.refresh(); }));
    // The tab order follows the visual order, from the first account down to the last date.
    platform::FormBinder::setTabOrder({von, bis, vonDatum, bisDatum});
    // This first refresh fills all four widgets with the logic's values.
    binder_.refresh();
}

}  // namespace accounts
