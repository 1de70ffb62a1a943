#pragma once

#include "platform/report/PreparedReport.h"

class QPainter;

namespace platform::report {

// Draws one laid-out page with a painter whose device has `dotsPerMm` dots per millimetre.
// Fonts are given in points and follow the device's resolution, so preview, printer and PDF
// show the same page.
void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerMm);

}  // namespace platform::report
