#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace partners {

class PartnerEntry;

// "Erfassung Debitor" / "Erfassung Kreditor": the partner's fields, the bank data and the payment
// term, "Speichern" and "Abbrechen". It copies the fields into the logic before a handler and
// back after it.
class PartnerEntryDialog : public QDialog {
    Q_OBJECT
public:
    PartnerEntryDialog(PartnerEntry& logic, QWidget* parent = nullptr);

private:
    void toLogic();
    void fromLogic();
    QLineEdit* line(const char* name, int maxLength);

    PartnerEntry& logic_;
    QLineEdit *nr_, *vorname_, *name_, *strasse_, *plz_, *ort_, *ansprech_, *mail_, *tel_, *fax_;
    QLineEdit *bank_, *konto_ = nullptr, *postkonto_, *bic_, *iban_, *netto_, *skontoTage_, *skontoProzent_;
    QComboBox *anrede_, *land_, *land2_, *waehrung_, *terms_;
};

}  // namespace partners
