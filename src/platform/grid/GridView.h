#pragma once

#include "platform/grid/GridLayout.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridPresentation.h"
#include "platform/grid/GridSnapshot.h"
#include "platform/grid/GridTexts.h"

#include <QItemSelection>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;
class QTreeView;

namespace platform::grid {

class GridTreeView;

// A data grid as the windows use it: columns configured by their keys (the database column
// names) with captions and formats, sorting by the grid or by the database, a filter row and
// an optional find panel, footer sums that code reads, grouping, a header menu in German, the
// column chooser, and layouts and exports of what it shows.
//
//     GridView ledger;
//     ledger.setColumns({{.key = "BelegDatum", .caption = "Belegdatum", .format = CellFormat::Date},
//                        {.key = "SHBasis", .caption = "SALDO", .format = CellFormat::Money, .footerSum = true}});
//     Statement rows(connection, "select * from KontoPosition");
//     ledger.setData(GridData::fromStatement(rows));
//     std::optional<Money> saldo = ledger.footerSum("SHBasis");
//
// Rows are addressed by their index in the data (the source row), whatever the order shown.
class GridView : public QWidget, public ExportableGrid, public LayoutTarget {
    Q_OBJECT
public:
    using CellStyleProvider = std::function<CellStyle(int row, const QString& key)>;
    using ValueListProvider = std::function<QStringList(const QString& key)>;
    using DetailSnapshotProvider = std::function<std::shared_ptr<const GridSnapshot>(int row)>;

    // Rows read on demand come in chunks of this many.
    static constexpr int kFetchRows = 1000;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setTexts(const GridTexts& texts);
    const GridTexts& texts() const { return texts_; }

    // Columns
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return presentation_.columns(); }
    const GridColumn* column(const QString& key) const;
    void setColumnVisible(const QString& key, bool visible);
    void setColumnOffered(const QString& key, bool offered);
    void setColumnCaption(const QString& key, const QString& caption);
    void setFooterSum(const QString& key, bool on);
    void setGroupSum(const QString& key, bool on);
    // Keys of the shown columns in display order.
    QStringList visibleColumnKeys() const;
    // Keys of the columns the column chooser lists, in display order.
    QStringList chooserColumnKeys() const;
    void bestFit(const QString& key);
    void bestFitAll();

    // Data
    // New data, and with it the rows that take part (see setScope). Data read on demand
    // (GridData::fromStatementOnDemand) is read further as the rows are scrolled to, and whole as
    // soon as a filter, the find panel, the grid's own sorting, groups or sums need every row.
    void setData(std::shared_ptr<GridData> data, std::optional<std::vector<int>> scope = std::nullopt);
    const GridData& data() const { return presentation_.data(); }
    const db::Value& value(int row, const QString& key) const;
    // A key column lets the focus stay on the same record when the data is loaded again.
    void setKeyColumn(const QString& key) { keyColumn_ = key; }
    // Only these rows take part (the detail rows of a master row); nullopt for all.
    void setScope(std::optional<std::vector<int>> rows);
    // The values of these source rows changed in the data (set by the window): they are shown
    // and summed anew; the rows are placed anew only where a sorting, filter or group needs it.
    void refreshRows(const std::vector<int>& rows);
    // Runs `change` on the values of these rows and redraws them; the footer sums take the
    // rows' old values out and their new ones in.
    void changeRows(const std::vector<int>& rows, const std::function<void()>& change);
    // Lines under the rows that have some, behind an expand button (see GridModel::RowChildren);
    // set again when what they show changed.
    void setRowChildren(GridModel::RowChildren children);

    // Behaviour
    void setGroupingAllowed(bool allowed) { groupingAllowed_ = allowed; }
    bool isGroupingAllowed() const { return groupingAllowed_; }
    void setMultiSelect(bool on);
    void setCellStyleProvider(CellStyleProvider provider);

    // Sorting. In server-side mode the rows keep the order of the data and `sortingChanged`
    // tells the window to load them again in the new order (see orderByText()).
    void setSorting(SortKeys sorting);
    const SortKeys& sorting() const { return presentation_.sorting(); }
    void clearSorting() { setSorting({}); }
    void setServerSideSorting(bool on);
    // "BelegDatum ASC, Buchung_Nr DESC" for the sorted columns that the program defined;
    // empty without sorting. Column keys that a layout file brought never reach it.
    QString orderByText() const;

    // Grouping
    void setGrouping(QStringList keys);
    const QStringList& grouping() const { return presentation_.grouping(); }
    void expandAllGroups();
    void collapseAllGroups();

    // Filter row and find panel
    void setFilterText(const QString& key, const QString& text);
    QString filterText(const QString& key) const;
    void clearFilter();
    bool hasFilter() const { return presentation_.hasFilter(); }
    void setFilterRowVisible(bool visible);
    void setFilterRowHint(const QString& hint);
    void focusFilterRow(const QString& key = {});
    void setFilterValueListProvider(ValueListProvider provider) { valueList_ = std::move(provider); }
    void setFindPanelVisible(bool visible);
    void setFindPanelHint(const QString& hint);
    void setFindText(const QString& text);
    QString findText() const { return presentation_.findText(); }

    // Footer
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    // The footer sum of a column whose sum is on; nullopt when off or when no row is shown.
    std::optional<Money> footerSum(const QString& key) const;

    // Rows
    int displayedRowCount() const { return static_cast<int>(presentation_.displayedRows().size()); }
    const std::vector<int>& displayedRows() const { return presentation_.displayedRows(); }
    // The focused source row, -1 for none (or a group row).
    int focusedRow() const;
    bool setFocusedRow(int row);
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);
    // The first shown row whose column holds the value.
    std::optional<int> findRow(const QString& key, const db::Value& value) const;

    // Menus
    // The header menu of a column, after `headerMenuAboutToShow` has seen it.
    std::unique_ptr<QMenu> headerMenu(int column);
    void showColumnChooser();

    // Master–detail: the detail table written below each master row by exports that want it.
    void setDetailSnapshotProvider(DetailSnapshotProvider provider) { detailSnapshot_ = std::move(provider); }

    GridSnapshot snapshot(DetailRows details) const override;
    GridLayout captureLayout() const override;
    void applyLayout(const GridLayout& layout, LayoutFilter filter) override;

    const GridPresentation& presentation() const { return presentation_; }
    // View columns in display order, shown ones only.
    std::vector<int> displayedColumns() const;
    QTreeView& treeView() const;
    int columnIndex(const QString& key) const { return presentation_.columnIndex(key); }

signals:
    void focusedRowChanged(int row);
    void rowSelectionChanged();
    // The same change as the rows it selected and deselected, each in grid order.
    void rowsSelectedChanged(const std::vector<int>& selected, const std::vector<int>& deselected);
    void sortingChanged();
    void filterChanged();
    void headerMenuAboutToShow(QMenu* menu);
    void cellEdited(int row, const QString& key, const platform::db::Value& value);
    // New data was set.
    void dataLoaded();

private:
    struct FocusMemo {
        int row = -1;
        QString group;  // path of a focused group row
        int column = 0;
        db::Value key;
        std::vector<int> selected;
    };

    void readRowsIfNeeded();
    // Applies a change to the presentation and shows the result, keeping the focus.
    void recompute(const std::function<void()>& change = {});
    FocusMemo rememberFocus() const;
    void restoreFocus(const FocusMemo& memo);
    void restoreGroupRows();
    void refreshFooter();
    // The source rows of a selection's ranges, in grid order.
    std::vector<int> rowsOf(const QItemSelection& selection) const;
    void placeColumns();
    void onHeaderClicked(int column);
    void onCurrentChanged();
    bool onCellEdited(int row, int column, const db::Value& value);
    void setColumnShown(int column, bool shown);
    QString groupPath(const GroupNode& group) const;
    const GroupNode* findGroup(const QString& path) const;
    void applyLayoutColumns(const std::vector<GridLayout::Column>& stored);

    GridPresentation presentation_;
    std::shared_ptr<GridData> data_;
    GridTexts texts_;
    GridModel* model_;
    GridTreeView* tree_;
    QLineEdit* findPanel_;
    QString keyColumn_;
    bool groupingAllowed_ = false;
    ValueListProvider valueList_;
    DetailSnapshotProvider detailSnapshot_;
    QSet<QString> expandedGroups_;
    int lastFocusedRow_ = -1;
};

}  // namespace platform::grid
