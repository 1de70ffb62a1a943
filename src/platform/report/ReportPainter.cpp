#include "platform/report/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace platform::report {

namespace {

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

double wrappedTextHeight(const QString& text, const TextFont& font, double widthMm)
{
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(kMeasureDotsPerMm * 1000));
    device.setDotsPerMeterY(qRound(kMeasureDotsPerMm * 1000));
    const QFontMetricsF metrics(fontOf(font), &device);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * kMeasureDotsPerMm, 1e6),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return bounds.height() / kMeasureDotsPerMm;
}

void paintPage(QPainter& painter, const PreparedPage& page, double dotsPerMm)
{
    painter.save();
    const TextFont* lastFont = nullptr;
    for (const PageItem& item : page.items) {
        const QRectF rect = scaled(item.rect, dotsPerMm);
        switch (item.kind) {
        case ObjectKind::Text: {
            if (!lastFont || !(*lastFont == item.font)) {
                painter.setFont(fontOf(item.font));
                lastFont = &item.font;
            }
            painter.setPen(Qt::black);
            const int flags = static_cast<int>(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0);
            painter.drawText(rect, flags, item.text);
            break;
        }
        case ObjectKind::Line:
            painter.setPen(QPen(Qt::black, item.lineWidth * dotsPerMm));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ObjectKind::Rectangle:
            painter.setPen(item.lineWidth > 0 ? QPen(Qt::black, item.lineWidth * dotsPerMm) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor::fromString(item.fill)));
            painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case ObjectKind::Image: {
            const QImage image = QImage::fromData(item.image);
            if (image.isNull())
                break;
            // Keep the picture's proportions inside its frame.
            const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(rect.topLeft(), size), image);
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace platform::report
