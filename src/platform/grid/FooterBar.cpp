#include "platform/grid/FooterBar.h"

#include <QHeaderView>
#include <QPainter>

namespace platform::grid {

FooterBar::FooterBar(QHeaderView& header, QWidget* parent) : HeaderAlignedBar(header, parent)
{
    const auto repaint = [this] { update(); };
    connect(&header, &QHeaderView::sectionResized, this, repaint);
    connect(&header, &QHeaderView::sectionMoved, this, repaint);
    connect(&header, &QHeaderView::geometriesChanged, this, repaint);
}

void FooterBar::setTexts(std::vector<QString> texts, std::vector<bool> rightAligned)
{
    texts_ = std::move(texts);
    rightAligned_ = std::move(rightAligned);
    update();
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < static_cast<int>(texts_.size()); ++i) {
        const QRect cell = columnRect(i).adjusted(4, 1, -4, 0);
        if (cell.width() <= 0 || texts_[static_cast<std::size_t>(i)].isEmpty())
            continue;
        const Qt::Alignment alignment = (rightAligned_[static_cast<std::size_t>(i)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString text = painter.fontMetrics().elidedText(texts_[static_cast<std::size_t>(i)], Qt::ElideLeft, cell.width());
        painter.drawText(cell, static_cast<int>(alignment), text);
    }
}

}  // namespace platform::grid
