/*
 * Gives a strip that follows a grid header the rectangle of each column, from the header section's
 * viewport position and size, at the strip's height.
 */
#include "platform/grid/HeaderAlignedBar.h"

#include <QHeaderView>

namespace platform::grid {

HeaderAlignedBar::HeaderAlignedBar(QHeaderView& header, QWidget* parent) : QWidget(parent), header_(header) {}

QRect HeaderAlignedBar::columnRect(int logicalColumn) const
{
    if (logicalColumn >= header_.count() || header_.isSectionHidden(logicalColumn))
        return {};
    return QRect(header_.sectionViewportPosition(logicalColumn), 0, header_.sectionSize(logicalColumn), height());
}

}  // namespace platform::grid
