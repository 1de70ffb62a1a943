#pragma once

#include <QTreeView>

namespace platform::grid {

class FilterRowBar;
class FooterBar;

// The rows of a grid view: a tree (groups over rows) with the filter row between header and
// rows and the footer below them. Keys as in a spreadsheet: arrows move the focused cell,
// Home/End go to the first/last column, Ctrl+Home/Ctrl+End to the first/last row; on a group
// row Left and Right close and open it. Tab goes to the next cell (where the view takes Tab, and
// when an edited cell is left by Tab), after the last one to the next row. Typing searches the
// focused column.
class GridTreeView final : public QTreeView {
    Q_OBJECT
public:
    explicit GridTreeView(QWidget* parent = nullptr);

    FilterRowBar& filterRow() const { return *filterRow_; }
    FooterBar& footer() const { return *footer_; }
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const { return filterRowVisible_; }
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return footerVisible_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // Ctrl+C: the grid copies its selected rows.
    void copyRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    int barHeight() const;
    // The first or last column the user sees, in display order.
    int edgeColumn(bool last) const;
    QModelIndex nextColumn(const QModelIndex& current, int step) const;

    FilterRowBar* filterRow_;
    FooterBar* footer_;
    bool filterRowVisible_ = true;
    bool footerVisible_ = false;
};

}  // namespace platform::grid
