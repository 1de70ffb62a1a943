/*
 * Draws the chart-tree icons at run time as 16 by 16 pixmaps on a transparent background: folder
 * shapes in two colours and a sheet with ruled lines. chartIcon builds each icon once, on its
 * first call, and returns the cached ones afterwards.
 */
#include "accounts/ui/ChartIcons.h"

#include <QPainter>
#include <QPixmap>

namespace accounts {

namespace {

QIcon folder(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawRect(1, 3, 6, 3);
    painter.drawRect(1, 5, 14, 9);
    return QIcon(pixmap);
}

QIcon sheet()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 1, 10, 14);
    // Lines at y = 4, 7 and 10; the next step, 13, passes the limit of 12.
    for (int y = 4; y <= 12; y += 3)
        painter.drawLine(5, y, 11, y);
    return QIcon(pixmap);
}

}  // namespace

QIcon chartIcon(NodeIcon icon)
{
    // Function-local statics are built on the first call, which therefore has to come after a
    // QGuiApplication exists, as QPixmap needs one.
    static const QIcon superGroup = folder(QColor(0x4a, 0x7e, 0xc4));
    static const QIcon group = folder(QColor(0x6c, 0xb3, 0x5e));
    static const QIcon konto = sheet();
    switch (icon) {
    case NodeIcon::SuperGroup:
        return superGroup;
    case NodeIcon::Group:
        return group;
    case NodeIcon::Konto:
        break;
    }
    // NodeIcon::Konto and any value outside the switch get the sheet.
    return konto;
}

}  // namespace accounts
