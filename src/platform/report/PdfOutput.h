#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>

namespace platform::report {

// Writes the pages to a PDF file with the fonts embedded. ReportError when the file cannot be
// written.
void writePdf(const PreparedReport& report, const QString& path);

}  // namespace platform::report
