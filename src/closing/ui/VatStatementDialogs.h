#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QComboBox;
class QFormLayout;

namespace closing {

class TMwStAbrechnung;
class TMwStEffektiv;
class TMwStSaldo;

// The window of a VAT statement: the kind of period with its boxes, the year, (saldo method) the
// two rates, and the button that computes and shows the report. It stays open for the next period.
class MwStAbrechnungDialog : public QDialog {
protected:
    MwStAbrechnungDialog(TMwStAbrechnung& logic, bool halfYears, QWidget* parent);
    platform::FormBinder& binder() { return binder_; }
    // Places further fields above the button.
    void addRow(const QString& label, QWidget* field);

private:
    void refresh();

    TMwStAbrechnung& logic_;
    platform::FormBinder binder_;
    QFormLayout* fields_ = nullptr;
    QComboBox* months_ = nullptr;
    QComboBox* quarters_ = nullptr;
    QComboBox* halfYears_ = nullptr;
};

// "MwSt-Abrechnung Effektiv".
class MwStEffektivDialog : public MwStAbrechnungDialog {
public:
    MwStEffektivDialog(TMwStEffektiv& logic, QWidget* parent);
};

// "MwSt-Abrechnung Saldosteuersätze/Pauschal".
class MwStSaldoDialog : public MwStAbrechnungDialog {
public:
    MwStSaldoDialog(TMwStSaldo& logic, QWidget* parent);
};

}  // namespace closing
