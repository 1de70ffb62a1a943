#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace exchange {

class TImport;

// The window "Import": shows the logic's fields and passes clicks through.
class ImportDialog : public QDialog {
public:
    ImportDialog(TImport& logic, QWidget* parent);

    void reject() override;

private:
    void showEnabling();

    TImport& logic_;
    platform::FormBinder binder_;
    QComboBox* tables_ = nullptr;
    QGroupBox* modes_ = nullptr;
    QPushButton* import_ = nullptr;
};

}  // namespace exchange
