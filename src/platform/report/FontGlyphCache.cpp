#include "platform/report/FontGlyphCache.h"

#include <QTextLayout>

namespace platform::report {

namespace {

// Characters that every text engine maps one to one to a glyph of the font, left to right,
// without shaping: Latin letters, digits, punctuation, currency signs.
bool isSimple(char16_t character)
{
    return (character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0x24F && character != 0xAD)
           || (character >= 0x2010 && character <= 0x2027) || (character >= 0x2030 && character <= 0x205E)
           || (character >= 0x20A0 && character <= 0x20BF);
}

}  // namespace

FontGlyphCache::FontGlyphCache(const QFont& font, QPaintDevice* device)
{
    const QFont onDevice(font, device);
    raw_ = QRawFont::fromFont(onDevice);
    // A face the font system has to make slanted or bold itself is drawn by drawText.
    const bool synthesized = (onDevice.italic() && raw_.style() == QFont::StyleNormal)
                             || (onDevice.bold() && raw_.weight() < QFont::DemiBold);
    usable_ = raw_.isValid() && !synthesized;
    // drawText puts one line at the top of its layout and aligns it by its exact height, ascent
    // and descent (QTextLine::height() rounds up).
    QTextLayout layout(QStringLiteral("x"), onDevice, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    ascent_ = line.ascent();
    lineHeight_ = line.ascent() + line.descent();
}

const FontGlyphCache::Glyph* FontGlyphCache::glyphOf(char16_t character)
{
    auto found = glyphs_.constFind(character);
    if (found == glyphs_.constEnd()) {
        Glyph glyph;
        const QList<quint32> indexes = raw_.glyphIndexesForString(QString(QChar(character)));
        if (indexes.size() == 1 && indexes.front() != 0) {
            glyph.index = indexes.front();
            glyph.advance = raw_.advancesForGlyphIndexes(indexes).front().x();
        }
        found = glyphs_.insert(character, glyph);
    }
    return found->index != 0 ? &*found : nullptr;
}

bool FontGlyphCache::place(const QString& text, const QRectF& rect, Qt::Alignment alignment, GlyphBatch& batch)
{
    if (!usable_ || text.isEmpty())
        return false;
    const qsizetype start = batch.indexes.size();
    const auto refuse = [&] {
        batch.indexes.resize(start);
        batch.positions.resize(start);
        return false;
    };
    qreal advance = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        const Glyph* glyph = isSimple(code) ? glyphOf(code) : nullptr;
        if (!glyph)
            return refuse();
        batch.indexes.append(glyph->index);
        batch.positions.append(QPointF(advance, 0));
        advance += glyph->advance;
    }

    // The same sums as drawText's, so that the same texts count as fitting: one that does not is
    // clipped by drawText and left to it.
    qreal x = 0;
    if (alignment & Qt::AlignRight)
        x = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        x = (rect.width() - advance) / 2;
    qreal y = 0;
    if (alignment & Qt::AlignBottom)
        y = rect.height() - lineHeight_;
    else if (alignment & Qt::AlignVCenter)
        y = (rect.height() - lineHeight_) / 2;
    if (!rect.contains(QRectF(rect.x() + x, rect.y() + y, advance, lineHeight_)))
        return refuse();

    const QPointF origin(rect.x() + x, rect.y() + y + ascent_);
    for (qsizetype i = start; i < batch.positions.size(); ++i)
        batch.positions[i] += origin;
    return true;
}

QGlyphRun FontGlyphCache::run(const GlyphBatch& batch) const
{
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(batch.indexes);
    run.setPositions(batch.positions);
    return run;
}

}  // namespace platform::report
