/*
 * Paints one bold text per header column under the rows. The texts come from a callback:
 * `setSource` and `refresh` only mark them stale and schedule a paint, and the next paint or
 * `texts()` call runs the source once.
 */
#include "platform/grid/FooterBar.h"

#include <QHeaderView>
#include <QPainter>

namespace platform::grid {

FooterBar::FooterBar(QHeaderView& header, QWidget* parent) : HeaderAlignedBar(header, parent)
{
    // Resizing, moving or relaying out header sections only moves the column rectangles, so these
    // repaint and keep the texts.
    const auto repaint = [this] { update(); };
    connect(&header, &QHeaderView::sectionResized, this, repaint);
    connect(&header, &QHeaderView::sectionMoved, this, repaint);
    connect(&header, &QHeaderView::geometriesChanged, this, repaint);
}

void FooterBar::setSource(Source source)
{
    source_ = std::move(source);
    refresh();
}

void FooterBar::refresh()
{
    stale_ = true;
    update();
}

const std::vector<QString>& FooterBar::texts() const
{
    readIfStale();
    return texts_;
}

void FooterBar::readIfStale() const
{
    if (!stale_)
        return;
    // Both vectors are cleared before the source runs, so the source fills empty ones; with no
    // source the footer paints no texts.
    stale_ = false;
    texts_.clear();
    rightAligned_.clear();
    if (source_)
        source_(texts_, rightAligned_);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    readIfStale();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < static_cast<int>(texts_.size()); ++i) {
        // Four pixels of padding on each side, so a column narrower than eight pixels is skipped.
        const QRect cell = columnRect(i).adjusted(4, 1, -4, 0);
        if (cell.width() <= 0 || texts_[static_cast<std::size_t>(i)].isEmpty())
            continue;
        const Qt::Alignment alignment = (rightAligned_[static_cast<std::size_t>(i)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // Eliding from the left keeps the end of a long text, the last digits of a sum, visible.
        const QString text = painter.fontMetrics().elidedText(texts_[static_cast<std::size_t>(i)], Qt::ElideLeft, cell.width());
        painter.drawText(cell, static_cast<int>(alignment), text);
    }
}

}  // namespace platform::grid
