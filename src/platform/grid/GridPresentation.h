#pragma once

#include "platform/core/Money.h"
#include "platform/grid/FilterCondition.h"
#include "platform/grid/FindQuery.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridSnapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::grid {

// One group of a grouped grid, or the root. A node holds either subgroups or, at the deepest
// level, the source rows that fall into it.
struct GroupNode {
    GroupNode* parent = nullptr;
    int indexInParent = 0;
    int column = -1;  // the grouped column; -1 for the root
    db::Value value;
    QString text;     // "Kontoklasse: 1  (Saldo: 12'345.00)"
    std::vector<std::unique_ptr<GroupNode>> groups;
    std::vector<int> rows;
    int rowCount = 0;  // source rows below, all levels

    int childCount() const { return static_cast<int>(groups.empty() ? rows.size() : groups.size()); }
};

// How a presentation is written out as a snapshot.
struct SnapshotOptions {
    std::vector<int> columns;                             // view columns in display order
    std::function<bool(const GroupNode&)> isExpanded;     // every group open when empty
    bool withFooter = false;
    std::function<std::shared_ptr<const GridSnapshot>(int row)> detailOf;  // no details when empty
};

// What a grid view shows of its data: the columns, the rows left by the scope (a master–detail
// link), the filter row and the find panel, in the order of the sorting, split into groups,
// and the footer sums. Views, exports and tests read the same result.
//
// Sums are exact: Money values are added as Money, never through double.
class GridPresentation {
public:
    GridPresentation();
    // Takes the data, columns and settings of another presentation; the result is computed anew.
    GridPresentation(const GridPresentation& other);
    GridPresentation& operator=(const GridPresentation&) = delete;
    ~GridPresentation();

    void setData(std::shared_ptr<const GridData> data);
    const GridData& data() const { return *data_; }
    const std::shared_ptr<const GridData>& sharedData() const { return data_; }

    void setColumns(std::vector<GridColumn> columns);
    int addColumn(GridColumn column);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_[static_cast<std::size_t>(index)]; }
    const GridColumn& column(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int columnIndex(const QString& key) const;  // -1 when the view has no such column

    // Only these source rows take part (the detail rows of one master row); nullopt for all.
    void setScope(std::optional<std::vector<int>> rows);

    void setFilterText(int column, const QString& text);
    const QString& filterText(int column) const { return filterTexts_[static_cast<std::size_t>(column)]; }
    bool isFilterTextValid(int column) const;
    bool hasFilter() const;
    void clearFilter();
    void setFindText(const QString& text);
    const QString& findText() const { return findText_; }

    void setSorting(SortKeys sorting);
    const SortKeys& sorting() const { return sorting_; }
    // Sorted by the database: rows keep the order in which they came.
    void setServerSideSorting(bool on) { serverSideSorting_ = on; }
    bool serverSideSorting() const { return serverSideSorting_; }
    void setGrouping(QStringList keys);
    const QStringList& grouping() const { return grouping_; }

    // Every row of the data is shown in the data's order, without groups or sums: rows read later
    // only add to the end of what is shown.
    bool showsDataInOrder() const;

    // Computes the shown rows, groups and sums from the settings above.
    void refresh();
    // Computes the footer sums again over the rows shown (values changed, rows did not).
    void refreshSums();
    // Takes these shown rows' values out of the footer sums (`sign` -1) or into them (+1), so
    // that a change of a few rows' values need not add every row again.
    void addToSums(const std::vector<int>& rows, int sign);

    const GroupNode& root() const { return *root_; }
    // The shown source rows in display order, groups opened.
    const std::vector<int>& displayedRows() const { return displayedRows_; }
    // The footer sum of a column whose footer sum is on; nullopt when it is off or no row is shown.
    std::optional<Money> footerSum(int column) const;
    QString footerText(int column) const;

    const db::Value& value(int row, int column) const;
    QString displayText(int row, int column) const;
    // The distinct shown texts of a column over the scope, ignoring the filters, in ascending order.
    QStringList distinctTexts(int column) const;

    // The grid as displayed: the given columns in that order, the rows of open groups.
    GridSnapshot snapshot(const SnapshotOptions& options) const;

private:
    void mapColumns();
    std::vector<int> scopeRows() const;
    std::vector<int> filteredRows() const;
    void sortRows(std::vector<int>& rows) const;
    void buildGroups(const std::vector<int>& rows);
    Money sumOf(const std::vector<int>& rows, int column) const;
    QString groupText(const GroupNode& node, const std::vector<int>& rows) const;
    void appendSnapshotRows(const GroupNode& node, int level, const SnapshotOptions& options,
                            GridSnapshot& snapshot) const;

    std::shared_ptr<const GridData> data_;
    std::vector<GridColumn> columns_;
    std::vector<int> dataColumns_;  // per view column: its data column, or -1
    std::optional<std::vector<int>> scope_;
    std::vector<QString> filterTexts_;
    std::vector<FilterCondition> conditions_;
    QString findText_;
    SortKeys sorting_;
    bool serverSideSorting_ = false;
    QStringList grouping_;

    std::unique_ptr<GroupNode> root_;
    std::vector<int> displayedRows_;
    std::vector<std::optional<Money>> footerSums_;
};

}  // namespace platform::grid
