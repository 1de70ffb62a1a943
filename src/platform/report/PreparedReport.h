#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <vector>

namespace platform::report {

// One thing to draw on a page, positioned in millimetres from the page's top left corner.
struct PageItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;
    QString text;
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    double lineWidth = 0.2;
    QString fill;
    QByteArray image;  // encoded image (PNG, JPEG, …)
};

struct PreparedPage {
    std::vector<PageItem> items;
};

// A report laid out into pages: the display list that preview, printer and PDF draw.
struct PreparedReport {
    QString name;
    double pageWidth = 210;   // mm, as the page lies (landscape swapped)
    double pageHeight = 297;
    bool landscape = false;
    std::vector<PreparedPage> pages;

    // Every text of the pages in order, one per line; for tests and searches.
    QStringList texts() const;
};

}  // namespace platform::report
