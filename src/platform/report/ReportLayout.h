#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::report {

// Lays a template out into pages with the rows of its datasets: page headers and footers on
// every page, groups with their sums, master rows with their detail rows, page breaks where a
// band no longer fits, and "Seite x von y". Before the first row it checks that every dataset
// and field the template names exists, and refuses the template (ReportError naming it) rather
// than lay out half a report. Images named by file are read relative to `imageFolder`.
//
// A text object that may grow (`canGrow`) is as tall as its wrapped lines need, `measure` tells
// how tall; its band grows with it and moves to the next page when it no longer fits (a band
// taller than a whole page is cut at the page's foot).
class ReportLayout {
public:
    // Height in mm of a text wrapped to a width in mm.
    using TextMeasure = std::function<double(const QString& text, const TextFont& font, double widthMm)>;

    // Without `measure`, texts are measured as the painter draws them.
    ReportLayout(const ReportDataSets& dataSets, QString imageFolder, QDateTime printedAt, TextMeasure measure = {});

    PreparedReport layOut(const ReportTemplate& report) const;

private:
    const ReportDataSets& dataSets_;
    QString imageFolder_;
    QDateTime printedAt_;
    TextMeasure measure_;
};

}  // namespace platform::report
