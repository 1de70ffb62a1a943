#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QList>
#include <QRectF>


class QPaintDevice;

namespace platform::report {

// Glyphs of one font at their places on a page, gathered for one draw call.
struct GlyphBatch {
    QList<quint32> indexes;
    QList<QPointF> positions;
};

// The glyphs of one font on one paint device, learnt a character at a time. A text of one line
// made of characters of this font is placed as QPainter::drawText places it (the same glyphs and
// advances, the same baseline and alignment), but without laying the text out anew for every
// cell, which was most of the time spent drawing a report.
//
//     FontGlyphCache glyphs(font, painter.device());
//     GlyphBatch batch;
//     if (!glyphs.place(QStringLiteral("1'234.50"), rect, Qt::AlignRight | Qt::AlignVCenter, batch))
//         painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, text);
//     painter.drawGlyphRun(QPointF(), glyphs.run(batch));
class FontGlyphCache {
public:
    FontGlyphCache(const QFont& font, QPaintDevice* device);

    // Adds the text's glyphs to the batch. False, and the batch as it was, where drawText must do
    // the work: a character outside the simple Latin and punctuation range or one the font
    // lacks, or a text that does not fit its rectangle (drawText clips it).
    bool place(const QString& text, const QRectF& rect, Qt::Alignment alignment, GlyphBatch& batch);

    // The batch as a glyph run of this font.
    QGlyphRun run(const GlyphBatch& batch) const;

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    const Glyph* glyphOf(char16_t character);

    QRawFont raw_;
    bool usable_ = false;
    qreal ascent_ = 0;
    qreal lineHeight_ = 0;
    QHash<char16_t, Glyph> glyphs_;
};

}  // namespace platform::report
