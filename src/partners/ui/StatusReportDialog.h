#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace platform {
class ModalDialogs;
}

namespace partners::payments {

class TStatusReport;

// "Report-Status": the button "Status lesen" over the lines of the report read; only the close
// button in the title bar.
class StatusReportDialog final : public QDialog {
    Q_OBJECT
public:
    StatusReportDialog(TStatusReport& logic, QWidget* parent);

private:
    TStatusReport& logic_;
    QPlainTextEdit* memo_;
};

void bindStatusReportDialog(platform::ModalDialogs& dialogs, TStatusReport& logic, QWidget* parent);

}  // namespace partners::payments
