#include "platform/grid/GridTreeView.h"

#include "platform/grid/FilterRowBar.h"
#include "platform/grid/FooterBar.h"

#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QScrollBar>

namespace platform::grid {

GridTreeView::GridTreeView(QWidget* parent)
    : QTreeView(parent),
      filterRow_(new FilterRowBar(*header(), this)),
      footer_(new FooterBar(*header(), this))
{
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    footer_->hide();
}

// Qt works out what to repaint cell by cell, for the rows out of sight as well: a change to the
// hundreds of rows of a selection cost a look at each of their cells. A row out of sight shows
// nothing (the rows are of one height, and no editor is open outside editing), so a change to
// rows of the list itself is passed on for the rows in sight only.
void GridTreeView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (topLeft.parent().isValid() || bottomRight.row() - topLeft.row() < 2 || state() == EditingState) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex firstInSight = indexAt(QPoint(0, 0));
    const QModelIndex lastInSight = indexAt(QPoint(0, viewport()->height() - 1));
    if (firstInSight.parent().isValid() || lastInSight.parent().isValid()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);   // a group open at the edge
        return;
    }
    const int first = std::max(topLeft.row(), firstInSight.isValid() ? firstInSight.row() : 0);
    const int last = std::min(bottomRight.row(), lastInSight.isValid() ? lastInSight.row() : bottomRight.row());
    if (first > last)
        return;
    QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
}

// A grid selects whole rows: what a change of the selection repaints is its rows across the
// rows' area, a rectangle per range, where Qt looks for the first and last column shown of each.
QRegion GridTreeView::visualRegionForSelection(const QItemSelection& selection) const
{
    const int column = header()->logicalIndexAt(0);
    if (selectionBehavior() != SelectRows || column < 0)
        return QTreeView::visualRegionForSelection(selection);
    const QRect sight = viewport()->rect();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid())
            continue;
        const QRect top = visualRect(QModelIndex(range.topLeft()).siblingAtColumn(column));
        const QRect bottom = visualRect(QModelIndex(range.bottomRight()).siblingAtColumn(column));
        if (!top.isValid() || !bottom.isValid()) {
            region += QTreeView::visualRegionForSelection(QItemSelection(range.topLeft(), range.bottomRight()));
            continue;
        }
        const QRect rows(sight.left(), top.top(), sight.width(), bottom.bottom() - top.top() + 1);
        if (rows.intersects(sight))
            region += rows.intersected(sight);
    }
    return region;
}

// The focused cell moves with every click and key: one wholly in sight stays where it is, without
// Qt working out the scroll bars again for it.
void GridTreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (hint == EnsureVisible && index.isValid() && viewport()->rect().contains(visualRect(index)))
        return;
    QTreeView::scrollTo(index, hint);
}

int GridTreeView::barHeight() const
{
    return fontMetrics().height() + 10;
}

void GridTreeView::setFilterRowVisible(bool visible)
{
    filterRowVisible_ = visible;
    filterRow_->setVisible(visible);
    updateGeometries();
}

void GridTreeView::setFooterVisible(bool visible)
{
    footerVisible_ = visible;
    footer_->setVisible(visible);
    updateGeometries();
}

void GridTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void GridTreeView::updateGeometries()
{
    QTreeView::updateGeometries();
    // The base class gives the header the top margin; the filter row goes below it and the
    // footer below the rows.
    const int headerHeight = header()->isHidden() ? 0 : header()->height();
    const int filterHeight = filterRowVisible_ ? barHeight() : 0;
    const int footerHeight = footerVisible_ ? barHeight() : 0;
    setViewportMargins(0, headerHeight + filterHeight, 0, footerHeight);
    const QRect rows = viewport()->geometry();
    header()->setGeometry(rows.left(), rows.top() - filterHeight - headerHeight, rows.width(), headerHeight);
    filterRow_->setGeometry(rows.left(), rows.top() - filterHeight, rows.width(), filterHeight);
    footer_->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), footerHeight);
    filterRow_->placeCells();
    footer_->update();
}

void GridTreeView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    if (dx != 0) {
        filterRow_->placeCells();
        footer_->update();
    }
}

int GridTreeView::edgeColumn(bool last) const
{
    const int count = header()->count();
    for (int i = 0; i < count; ++i) {
        const int logical = header()->logicalIndex(last ? count - 1 - i : i);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return 0;
}

QModelIndex GridTreeView::nextColumn(const QModelIndex& current, int step) const
{
    for (int visual = header()->visualIndex(current.column()) + step; visual >= 0 && visual < header()->count();
         visual += step) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical))
            return current.sibling(current.row(), logical);
    }
    return current;
}

QModelIndex GridTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool control = modifiers & Qt::ControlModifier;
    if (!current.isValid())
        return QTreeView::moveCursor(action, modifiers);
    // A group row spans the row; a data row with lines below it moves between columns as any other.
    const bool groupRow = model()->hasChildren(current.sibling(current.row(), 0))
                          && isFirstColumnSpanned(current.row(), current.parent());
    switch (action) {
    case MoveHome:
        if (!control)
            return current.sibling(current.row(), edgeColumn(false));
        break;
    case MoveEnd:
        if (!control)
            return current.sibling(current.row(), edgeColumn(true));
        break;
    case MoveLeft:
    case MoveRight:
        if (groupRow) {
            setExpanded(current.sibling(current.row(), 0), action == MoveRight);
            return current;
        }
        return nextColumn(current, action == MoveRight ? 1 : -1);
    case MoveNext:
    case MovePrevious: {
        // Tab (and leaving an edited cell by Tab) goes to the next cell, then on to the next row.
        if (groupRow)
            break;
        const bool forward = action == MoveNext;
        if (const QModelIndex cell = nextColumn(current, forward ? 1 : -1); cell != current)
            return cell;
        const QModelIndex row = QTreeView::moveCursor(forward ? MoveDown : MoveUp, modifiers);
        if (!row.isValid() || row.row() == current.row() && row.parent() == current.parent())
            return current;
        return row.sibling(row.row(), edgeColumn(!forward));
    }
    default:
        break;
    }
    return QTreeView::moveCursor(action, modifiers);
}

}  // namespace platform::grid
