#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace accounts {

class TKontoSet;

// "Konto": name, number with its range, currency, VAT code, VAT figure, category, the marks
// "MwSt-Konto" and "Kostenart", and the cost distribution key.
class KontoDialog : public QDialog {
public:
    KontoDialog(TKontoSet& logic, QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    // Shows the logic's values and showing rules again.
    void showValues();
    void showKennziffer();
    void showKategorie();

    TKontoSet& logic_;
    QLineEdit* name_ = nullptr;
    QGroupBox* numberBox_ = nullptr;
    QList<QLabel*> rangeLabels_;
    QSpinBox* number_ = nullptr;
    QLabel* currencyLabel_ = nullptr;
    QComboBox* currency_ = nullptr;
    QComboBox* vatCode_ = nullptr;
    QComboBox* kennziffer_ = nullptr;
    QLineEdit* kennzahl_ = nullptr;
    QComboBox* kategorie_ = nullptr;
    QSpinBox* kategorieCode_ = nullptr;
    QCheckBox* vatAccount_ = nullptr;
    QCheckBox* costType_ = nullptr;
    QLabel* distributionLabel_ = nullptr;
    QComboBox* distribution_ = nullptr;
};

}  // namespace accounts
