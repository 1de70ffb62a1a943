#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace accounts {

class TKategorie;

// "Konto-Kategorie": the grid of expense and revenue categories with its delete button, and the
// group "Neue Kategorie für BWA-Report".
class KategorieDialog : public QDialog {
public:
    KategorieDialog(TKategorie& logic, QWidget* parent = nullptr);

    QTableWidget& grid() { return *grid_; }

private:
    void showValues();

    TKategorie& logic_;
    QTableWidget* grid_ = nullptr;
    QSpinBox* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* bwa_ = nullptr;
    QComboBox* kontenklasse_ = nullptr;
    QRadioButton* aufwand_ = nullptr;
    QRadioButton* ertrag_ = nullptr;
};

}  // namespace accounts
