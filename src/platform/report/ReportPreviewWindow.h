#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

namespace platform {
class ModalDialogs;
}

namespace platform::report {

class ReportDesigner;
class ReportEngine;
class ReportPreview;

// The modal preview: page navigation, zoom, print through the German print dialog and
// "PDF exportieren".
class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    ReportPreviewWindow(ReportPreview& logic, QWidget* parent);

    // Prints every page on the printer the user chooses; false when the dialog was left.
    bool print();

private:
    void refresh();

    ReportPreview& logic_;
    QLabel* page_;
    QLabel* pageText_;
    QScrollArea* scroll_;
};

// Binds the engine's preview and designer to their windows.
void bindReportWindows(ModalDialogs& dialogs, ReportEngine& engine, QWidget* parent);

}  // namespace platform::report
