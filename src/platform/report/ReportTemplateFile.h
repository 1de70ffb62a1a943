#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace platform::report {

// The template file: XML of our own format (docs/report-templates.md). Reading refuses a missing
// or damaged file with a ReportError that names it; writing replaces the file only once the new
// content is complete.
ReportTemplate readTemplateFile(const QString& path);
ReportTemplate parseTemplate(const QByteArray& xml, const QString& fileNameForMessages);
QByteArray templateToXml(const ReportTemplate& report);
void writeTemplateFile(const ReportTemplate& report, const QString& path);

}  // namespace platform::report
