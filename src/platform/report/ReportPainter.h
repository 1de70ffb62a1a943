#pragma once

#include "platform/report/PreparedReport.h"

class QPainter;

namespace platform::report {

// Draws one laid-out page with a painter whose device has `dotsPerMm` dots per millimetre.
// Fonts are given in points and follow the device's resolution, so preview, printer and PDF
// show the same page.
void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerMm);

// The height in mm that `text` needs in `font` when it is wrapped at words to `widthMm`, as
// paintPage draws it.
double wrappedTextHeight(const QString& text, const TextFont& font, double widthMm);

}  // namespace platform::report
