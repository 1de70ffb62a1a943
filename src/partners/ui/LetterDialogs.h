#pragma once

#include "platform/report/ReportPreviewWindow.h"
#include "platform/ui/FormBinder.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace platform {
class ModalDialogs;
}

namespace partners {

class LetterPreview;
class Letters;
class TForm35;
class TRMStdInd;

// "Report Einstellung": the standard template or a design file of the user's.
class RMStdIndDialog : public QDialog {
    Q_OBJECT
public:
    RMStdIndDialog(TRMStdInd& logic, QWidget* parent = nullptr);
    ~RMStdIndDialog() override;

private:
    void showEnabled();

    TRMStdInd& logic_;
    platform::FormBinder binder_;
    QLineEdit* beDesignDatei_;
    QPushButton* choose_;
};

// "Verzugskosten": interest rate and dunning fee, each behind its box.
class VerzugsKostenDialog : public QDialog {
    Q_OBJECT
public:
    VerzugsKostenDialog(TForm35& logic, QWidget* parent = nullptr);

private:
    void showEnabled();

    TForm35& logic_;
    platform::FormBinder binder_;
    QLineEdit* eZins_;
    QLineEdit* eBetrag_;
};

// The preview of a letter run: the report preview, whose "Drucken" and "PDF exportieren" also tell
// the run that its letters went out; above the pages it says that the preview alone sends nothing.
class LetterPreviewWindow : public platform::report::ReportPreviewWindow {
    Q_OBJECT
public:
    LetterPreviewWindow(LetterPreview& logic, QWidget* parent = nullptr);
};

// Binds the letters' dialogs to their widgets and shows the progress of long runs.
void bindLetterDialogs(platform::ModalDialogs& dialogs, Letters& letters, QWidget* parent);

}  // namespace partners
