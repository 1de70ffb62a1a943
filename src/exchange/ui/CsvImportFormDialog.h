#pragma once

#include "exchange/ui/ImportProgressWindow.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace exchange {

class CsvImportForm;

// The window of every CSV import kind: the file with its "…" button, the group "Zuordnung" with
// one mapping combo per field of the kind, and "Import". Every way of closing it runs `FormClose`.
class CsvImportFormDialog : public QDialog {
public:
    CsvImportFormDialog(CsvImportForm& logic, QWidget* parent);
    ~CsvImportFormDialog() override;

    void done(int result) override;
    ImportProgressWindow& progress() { return progress_; }

protected:
    // For windows that show more: the layout (file, mapping, buttons), the buttons' row, a combo.
    QVBoxLayout* mainLayout() const { return layout_; }
    QHBoxLayout* buttonRow() const { return buttons_; }
    QComboBox* combo(std::size_t field) const { return combos_[field]; }
    QPushButton* importButton() const { return import_; }

private:
    void showState();

    CsvImportForm& logic_;
    QLineEdit* file_ = nullptr;
    QToolButton* browse_ = nullptr;
    QGroupBox* mapping_ = nullptr;
    std::vector<QComboBox*> combos_;
    QPushButton* import_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    ImportProgressWindow progress_;
};

}  // namespace exchange
