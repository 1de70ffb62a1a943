#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

class QLineEdit;

namespace app {

class TBuchungenReport;

// "Report Buchungen": "Alle" or "Teilmenge" with "Von" and "Bis". Closing by the frame counts
// as "Abbrechen".
class BuchungenReportDialog : public QDialog {
    Q_OBJECT
public:
    BuchungenReportDialog(TBuchungenReport& logic, QWidget* parent);

    void reject() override;

private:
    void showEnabling();

    TBuchungenReport& logic_;
    platform::FormBinder binder_;
    QLineEdit* von_;
    QLineEdit* bis_;
};

}  // namespace app
