#pragma once

#include "partners/FieldMessages.h"

#include <QString>

namespace platform {
class ProgramFolder;
class Prompts;
}  // namespace platform

namespace partners {

inline const QString kDesignDateiText = QStringLiteral("Bitte wählen Sie eine Design-Datei!");

// "Report Einstellung": whether a letter prints with the standard template or with a design file
// of the user's from "Individual Reports". The caller prints only when `Exit` is false.
class TRMStdInd {
public:
    static inline const QString Caption = QStringLiteral("Report Einstellung");
    static inline const QString OpenDialogTitle = QStringLiteral("Report Datei öffnen");
    static inline const QString OpenDialogFilter = QStringLiteral("Report (*.fr3)");
    enum Choice { Standard = 0, Design = 1 };

    TRMStdInd(platform::Prompts& prompts, const platform::ProgramFolder& programFolder);

    // Results.
    bool Ind = false;          // true: the design file; false: the standard template
    QString DesignDatei;
    bool Exit = true;          // true until left with "OK"

    // Controls.
    int rgReport = Standard;
    QString beDesignDatei;
    bool beDesignDateiEnabled = false;
    // Whether the dialog may close after "OK".
    bool Closed = false;

    void FormShow();
    void rgReportPropertiesEditValueChanged();
    // The file choice in the program folder's "Individual Reports".
    void beDesignDateiPropertiesButtonClick();
    void bOKClick();
    // How a message about one of the dialog's fields finds that field in the widget.
    void setFieldLookup(FieldMessages::Lookup lookup) { fieldMessages_.setLookup(std::move(lookup)); }

private:
    platform::Prompts& prompts_;
    FieldMessages fieldMessages_;
    const platform::ProgramFolder& programFolder_;
};

}  // namespace partners
