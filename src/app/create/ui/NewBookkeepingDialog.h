#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace app {

class TNewBH;

// The widget of "Neue Buchhaltung": shows the dialog's logic and passes edits and clicks through.
class NewBookkeepingDialog : public QDialog {
    Q_OBJECT
public:
    // A company name as long as many are; "Firma/Name" shows it whole.
    static inline const QString LongCompanyName = QStringLiteral("Muster Treuhand und Immobilienverwaltung AG");

    explicit NewBookkeepingDialog(TNewBH& logic, QWidget* parent = nullptr);

    void reject() override;

private:
    void save();
    void showEnabling();

    TNewBH& logic_;
    platform::FormBinder binder_;
    QLineEdit* eFirma_ = nullptr;
    QComboBox* cbKontenPlan_ = nullptr;
    QComboBox* cbZweitWaehrung_ = nullptr;
};

}  // namespace app
