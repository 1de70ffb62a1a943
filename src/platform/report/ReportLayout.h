#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QString>

namespace platform::report {

// Lays a template out into pages with the rows of its datasets: page headers and footers on
// every page, groups with their sums, master rows with their detail rows, page breaks where a
// band no longer fits, and "Seite x von y". Before the first row it checks that every dataset
// and field the template names exists, and refuses the template (ReportError naming it) rather
// than lay out half a report. Images named by file are read relative to `imageFolder`.
class ReportLayout {
public:
    ReportLayout(const ReportDataSets& dataSets, QString imageFolder, QDateTime printedAt);

    PreparedReport layOut(const ReportTemplate& report) const;

private:
    const ReportDataSets& dataSets_;
    QString imageFolder_;
    QDateTime printedAt_;
};

}  // namespace platform::report
