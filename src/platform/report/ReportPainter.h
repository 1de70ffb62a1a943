#pragma once

#include "platform/report/FontGlyphCache.h"
#include "platform/report/PreparedReport.h"

#include <memory>
#include <vector>

class QPainter;

namespace platform::report {

// Draws laid-out pages with a painter whose device has `dotsPerMm` dots per millimetre. Fonts are
// given in points and follow the device's resolution, so preview, printer and PDF show the same
// page. What it learns about each font's glyphs serves every page it draws, and the texts that
// follow each other in one font go out in one draw call: a PDF then states the font and the
// colour once for them, not for every cell.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerMm);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    void paint(const PreparedPage& page);

private:
    void paintText(const PageItem& item, const QRectF& rect);
    void drawBatch();
    FontGlyphCache& glyphsOf(const TextFont& font);

    QPainter& painter_;
    double dotsPerMm_;
    std::vector<std::pair<TextFont, std::unique_ptr<FontGlyphCache>>> fonts_;
    const TextFont* currentFont_ = nullptr;
    FontGlyphCache* batchFont_ = nullptr;
    GlyphBatch batch_;
};

// One page, as PagePainter draws it.
void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerMm);

// The height in mm that `text` needs in `font` when it is wrapped at words to `widthMm`, as
// the painter draws it.
double wrappedTextHeight(const QString& text, const TextFont& font, double widthMm);

}  // namespace platform::report
