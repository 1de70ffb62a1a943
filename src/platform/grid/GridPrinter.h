#pragma once

#include "platform/grid/GridSnapshot.h"
#include "platform/grid/GridTexts.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>

class QPrinter;
class QWidget;

namespace platform::grid {

// How a grid is put on paper: the page, its margins, and the frame above and below the rows
// that carries the title, the date and time of printing and the page number.
struct PrintSetup {
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QPageSize::PageSizeId paper = QPageSize::A4;
    double marginMm = 12.7;
    double frameMm = 6.35;
    QString title;
    QDateTime printedAt;  // now when not set
};

// The print of a grid as displayed, with grey column headers repeated on every page.
class GridPrinter {
public:
    GridPrinter(GridSnapshot grid, PrintSetup setup, GridTexts texts);

    void print(QPrinter& printer) const;

    // The print preview, from which the user prints.
    static void preview(const ExportableGrid& grid, const PrintSetup& setup, const GridTexts& texts, QWidget* parent);

private:
    GridSnapshot grid_;
    PrintSetup setup_;
    GridTexts texts_;
};

}  // namespace platform::grid
