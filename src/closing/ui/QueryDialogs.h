#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace closing {

class TBilanzQuery;
class TERQuery;
class TSaldenQuery;
struct PeriodChoice;

// The controls of a period choice ("Gesamter Zeitraum", "Filter Monate", "Filter Quartale", the
// month and quarter groups and the year box), shared by the balance-sheet and trial-balance dialogs.
class PeriodChoiceBox : public QWidget {
public:
    PeriodChoiceBox(PeriodChoice& choice, std::function<void(int)> chosen, QWidget* parent);
    void refresh();

private:
    PeriodChoice& choice_;
    platform::FormBinder binder_;
    QGroupBox* months_ = nullptr;
    QGroupBox* quarters_ = nullptr;
    QComboBox* year_ = nullptr;
};

// "Erfolgsrechnung" / "BWA".
class ERQueryDialog : public QDialog {
public:
    ERQueryDialog(TERQuery& logic, QWidget* parent);
    void reject() override;

private:
    void refresh();

    TERQuery& logic_;
    platform::FormBinder binder_;
    QWidget* months_ = nullptr;
    QComboBox* year_ = nullptr;
    QWidget* konten_ = nullptr;
    QWidget* standard_ = nullptr;
    QComboBox* layouts_ = nullptr;
    QLineEdit* design_ = nullptr;
    QPushButton* designButton_ = nullptr;
};

// "Zeitraum Bilanz".
class BilanzQueryDialog : public QDialog {
public:
    BilanzQueryDialog(TBilanzQuery& logic, QWidget* parent);
    void reject() override;

private:
    void refresh();

    TBilanzQuery& logic_;
    platform::FormBinder binder_;
    PeriodChoiceBox* period_ = nullptr;
    QGroupBox* output_ = nullptr;
    QLineEdit* design_ = nullptr;
    QPushButton* designButton_ = nullptr;
};

// "Saldenliste".
class SaldenQueryDialog : public QDialog {
public:
    SaldenQueryDialog(TSaldenQuery& logic, QWidget* parent);
    void reject() override;

private:
    TSaldenQuery& logic_;
    PeriodChoiceBox* period_ = nullptr;
};

}  // namespace closing
