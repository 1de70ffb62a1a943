#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplate.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace platform {
class Clock;
class ModalDialogs;
class ProgramFolder;
class Prompts;
}  // namespace platform

namespace platform::report {

// A named report component ("BilanzReport", "RechnungReport", …): it keeps the layout last
// loaded into it, and may have a layout of its own for when its file is missing.
struct ReportComponent {
    QString Name;
    std::optional<ReportTemplate> Layout;
    std::function<ReportTemplate()> BuiltInLayout;
};

// The report engine of the program: the report datasets by user name, the report components,
// and the one load-and-show step every printing feature calls. The preview and the designer are
// modal windows shown through the dialogs; tests bind them to a recording function, and batch
// callers ask for the laid-out pages or a PDF instead.
class ReportEngine {
public:
    // The message for a user design that cannot be loaded or shown.
    static inline const QString WrongReportMessage = QStringLiteral("Bitte wählen Sie den richtigen Report!");

    enum class MissingFile { Error, BuiltInLayout };

    ReportEngine(const ProgramFolder& programFolder, ModalDialogs& dialogs, Prompts& prompts, const Clock& clock);
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    ReportDataSets& DataSets() { return dataSets_; }
    ReportComponent& component(const QString& name);

    // Load-and-show of a standard template of the program folder. A missing file is the engine's
    // error (ReportError) unless `missing` allows the component's built-in layout.
    void showStandard(const QString& componentName, const QString& fileName, MissingFile missing = MissingFile::Error);
    // Load-and-show of a user design by its full path; any failure to load or show it says
    // WrongReportMessage and returns false.
    bool showUserDesign(const QString& componentName, const QString& path);

    // Shows pages laid out by the caller (a picture of a chart) in the preview.
    void showPrepared(PreparedReport report);

    // Batch: the pages of the component's layout or of a file, or a PDF of them.
    PreparedReport prepare(const QString& componentName);
    PreparedReport prepare(const ReportTemplate& layout);
    void loadFromFile(const QString& componentName, const QString& path, MissingFile missing = MissingFile::Error);
    QString standardPath(const QString& fileName) const;

    // Opens the designer on a user design file, made from the standard template when it does not
    // exist yet.
    void design(const QString& componentName, const QString& userDesignPath, const QString& standardFileName);

    ReportPreview& Preview() { return preview_; }
    ReportDesigner& Designer() { return designer_; }

private:
    const ProgramFolder& programFolder_;
    ModalDialogs& dialogs_;
    Prompts& prompts_;
    const Clock& clock_;
    ReportDataSets dataSets_;
    std::map<QString, ReportComponent> components_;
    ReportPreview preview_;
    ReportDesigner designer_;
};

}  // namespace platform::report
