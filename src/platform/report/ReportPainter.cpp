/*
 * Turns laid-out pages into painter calls, and measures wrapped text the same way those calls draw
 * it. paint walks a page's items in order. Texts without word wrap go through a per-font glyph
 * cache into a batch. The batch goes out as one glyph run whenever the font changes, a non-text
 * item or a wrapped text comes, or the page ends, so no batch outlives a page. Wrapped texts, and
 * texts the cache does not place, fall back to QPainter::drawText, which sets the font only when
 * it changes. Item positions arrive in millimetres and are scaled by the painter's dots per
 * millimetre, while wrappedTextHeight always measures at a fixed 300 dpi, so layout does not
 * depend on the output device.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/FontGlyphCache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace platform::report {

namespace {

// Turns millimetres into device dots. For example, a 40 × 5 mm rect at 300/25.4 ≈ 11.81 dots per
// mm becomes about 472.4 × 59.1 dots.
QRectF scaled(const QRectF& rect, double dotsPerMm)
{
    return QRectF(rect.x() * dotsPerMm, rect.y() * dotsPerMm, rect.width() * dotsPerMm, rect.height() * dotsPerMm);
}

QFont fontOf(const TextFont& text)
{
    QFont font(text.family);
    font.setPointSizeF(text.pointSize);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    // Without shaping there are no ligatures, so "ff" stays two letters that a search in the PDF
    // finds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Text is measured at the resolution of the PDF; screen and printer differ by less than a line's
// leading.
constexpr double kMeasureDotsPerMm = 300 / 25.4;

}  // namespace

// The 1×1 monochrome image only carries the resolution and nothing is drawn on it. The bounding
// rect gets the width in dots and a height of 1e6 dots, so only the wrap width limits the text;
// the height found is turned back into mm.
double wrappedTextHeight(const QString& text, const TextFont& font, double widthMm)
{
    QImage device(1, 1, QImage::Format_Mono);
    // 300/25.4 dots per mm times 1000 is about 11811 dots per metre, the unit QImage stores.
    device.setDotsPerMeterX(qRound(kMeasureDotsPerMm * 1000));
    device.setDotsPerMeterY(qRound(kMeasureDotsPerMm * 1000));
    const QFontMetricsF metrics(fontOf(font), &device);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * kMeasureDotsPerMm, 1e6),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return bounds.height() / kMeasureDotsPerMm;
}

PagePainter::PagePainter(QPainter& painter, double dotsPerMm)
    : painter_(painter)
    , dotsPerMm_(dotsPerMm)
{
}

PagePainter::~PagePainter() = default;

// Fonts are found by a linear search on value equality. Each cache is built against the painter's
// device, so its glyphs match that resolution. It is held by unique_ptr, so batchFont_ keeps
// pointing at it when fonts_ grows.
FontGlyphCache& PagePainter::glyphsOf(const TextFont& font)
{
    for (auto& [known, glyphs] : fonts_)
        if (known == font)
            return *glyphs;
    fonts_.emplace_back(font, std::make_unique<FontGlyphCache>(fontOf(font), painter_.device()));
    return *fonts_.back().second;
}

// Nothing queued means nothing to draw. The run is drawn at the origin, so the positions that
// place stored carry the whole placement. Both lists are cleared so indexes and positions stay
// paired for the next batch.
void PagePainter::drawBatch()
{
    if (batch_.indexes.isEmpty())
        return;
    painter_.setPen(Qt::black);
    painter_.drawGlyphRun(QPointF(), batchFont_->run(batch_));
    batch_.indexes.clear();
    batch_.positions.clear();
}

void PagePainter::paintText(const PageItem& item, const QRectF& rect)
{
    if (!item.wordWrap) {
        FontGlyphCache& glyphs = glyphsOf(item.font);
        // A change of font flushes the glyphs queued in the old font before the new font's glyphs
        // start a batch.
        if (&glyphs != batchFont_) {
            drawBatch();
            batchFont_ = &glyphs;
        }
        if (glyphs.place(item.text, rect, item.alignment, batch_))
            return;
    }
    // Reached for wrapped text or when place returns false. Queued glyphs are drawn first, so
    // texts still appear in the order the page lists them.
    drawBatch();
    // Fonts are compared by value, so a run of items in the same font sets the font only once.
    // paint clears currentFont_ at each page because it points into that page's items.
    if (!currentFont_ || !(*currentFont_ == item.font)) {
        painter_.setFont(fontOf(item.font));
        currentFont_ = &item.font;
    }
    painter_.setPen(Qt::black);
    // The alignment bits and TextWordWrap share the single int flag word that drawText expects.
    const int flags = static_cast<int>(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0);
    painter_.drawText(rect, flags, item.text);
}

void PagePainter::paint(const PreparedPage& page)
{
    // save and restore keep the pen, brush and font changes of this page from reaching the
    // caller's painter.
    painter_.save();
    currentFont_ = nullptr;
    for (const PageItem& item : page.items) {
        const QRectF rect = scaled(item.rect, dotsPerMm_);
        // Glyphs queued before a line, rectangle or image are drawn first; otherwise that text
        // would land on top of a shape the page lists after it.
        if (item.kind != ObjectKind::Text)
            drawBatch();
        switch (item.kind) {
        case ObjectKind::Text:
            paintText(item, rect);
            break;
        case ObjectKind::Line:
            painter_.setPen(QPen(Qt::black, item.lineWidth * dotsPerMm_));
            painter_.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ObjectKind::Rectangle:
            // A line width of zero or less draws no outline. An empty fill means no brush; any
            // other fill is parsed by QColor::fromString.
            painter_.setPen(item.lineWidth > 0 ? QPen(Qt::black, item.lineWidth * dotsPerMm_) : QPen(Qt::NoPen));
            painter_.setBrush(item.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor::fromString(item.fill)));
            painter_.drawRect(rect);
            painter_.setBrush(Qt::NoBrush);
            break;
        case ObjectKind::Image: {
            const QImage image = QImage::fromData(item.image);
            // Bytes that do not decode as an image draw nothing, and the rest of the page is still
            // painted.
            if (image.isNull())
                break;
            // Keep the picture's proportions inside its frame.
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            // The image is anchored at the frame's top-left corner. For example, a 400×200 picture
            // in a 100×100 frame is drawn 100×50 at the top.
            painter_.drawImage(QRectF(rect.topLeft(), size), image);
            break;
        }
        }
    }
    drawBatch();
    painter_.restore();
}

void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerMm)
{
    // Builds a fresh PagePainter for each call, so its glyph caches serve only this one page.
    PagePainter(painter, dotsPerMm).paint(page);
}

}  // namespace platform::report
