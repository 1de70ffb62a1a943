/*
 * Couples a master grid with a detail grid in a vertical splitter, plus a third level that is
 * created on first use. Detail rows belong to a master row when the link keys (CellText::linkKey)
 * of a master column and a detail column are equal. They are found either in a hash index over the
 * whole detail data, with the detail view scoped to the matches, or by reading them per master key
 * from a DetailSource, with caching. followMaster runs when the master's focus changes and when
 * its data loads. The same lookups feed the lines shown under master rows and the nested tables in
 * the master's snapshots.
 */
#include "platform/grid/MasterDetailGrid.h"

#include "platform/grid/CellText.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace platform::grid {

// The detail starts with empty data, so lookups work before setDetailData is called. The master's
// snapshots ask detailSnapshot for each row's nested table.
MasterDetailGrid::MasterDetailGrid(QWidget* parent)
    : QWidget(parent),
      splitter_(new QSplitter(Qt::Vertical, this)),
      master_(new GridView(splitter_)),
      detail_(new GridView(splitter_)),
      detailData_(std::make_shared<GridData>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    splitter_->setChildrenCollapsible(false);
    connect(master_, &GridView::focusedRowChanged, this, &MasterDetailGrid::followMaster);
    connect(master_, &GridView::dataLoaded, this, &MasterDetailGrid::followMaster);
    master_->setDetailSnapshotProvider([this](int row) { return detailSnapshot(row); });
}

void MasterDetailGrid::setLink(const QString& masterKey, const QString& detailKey)
{
    masterKey_ = masterKey;
    detailKey_ = detailKey;
    buildIndex();
    followMaster();
}

void MasterDetailGrid::setDetailData(std::shared_ptr<GridData> data)
{
    // A null pointer becomes empty data, so detailData_ is never null. The index is rebuilt before
    // the view is scoped with it.
    detailData_ = data ? std::move(data) : std::make_shared<GridData>();
    buildIndex();
    detail_->setData(detailData_, detailRowsOf(master_->focusedRow()));
    refreshLines();
}

// The detail view is hidden, and detail rows appear as lines under each master row instead.
// detailKeyOf names the detail column that fills each master column.
void MasterDetailGrid::showDetailsUnderRows(LineColumns detailKeyOf)
{
    lineColumns_ = std::move(detailKeyOf);
    detail_->hide();
    refreshLines();
}

void MasterDetailGrid::refreshLines()
{
    if (!lineColumns_)
        return;
    GridModel::RowChildren lines;
    lines.count = [this](int masterRow) { return static_cast<int>(detailRowsOf(masterRow).size()); };
    lines.text = [this](int masterRow, int line, int masterColumn) {
        const std::vector<int> rows = detailRowsOf(masterRow);
        const QString key = lineColumns_(masterRow, master_->presentation().column(masterColumn).key);
        const int column = key.isEmpty() ? -1 : detail_->columnIndex(key);
        // An empty key, or a key the detail view lacks, leaves that cell blank. So does a line
        // past the master row's detail rows.
        if (column < 0 || line < 0 || line >= static_cast<int>(rows.size()))
            return QString();
        return detail_->presentation().displayText(rows[static_cast<std::size_t>(line)], column);
    };
    master_->setRowChildren(std::move(lines));
}

namespace {

// Maps each link key to the rows holding it, in ascending order; rows 0 and 3 with equal keys
// share one entry, [0, 3]. When the data lacks the key column, the index is empty and every lookup
// finds no rows.
QHash<QString, std::vector<int>> linkIndex(const GridData& data, const QString& key)
{
    QHash<QString, std::vector<int>> index;
    const int column = data.columnIndex(key);
    if (column < 0)
        return index;
    for (int row = 0; row < data.rowCount(); ++row)
        index[CellText::linkKey(data.value(row, column))].push_back(row);
    return index;
}

// The rows of one lower level as its view shows them, each with its own lower rows.
// One level's rows as shown: the view's own data within `scope`, or `data` read for it (a sourced detail).
std::shared_ptr<const GridSnapshot> levelSnapshot(const GridView& view, std::shared_ptr<const GridData> data,
                                                  std::optional<std::vector<int>> scope,
                                                  std::function<std::shared_ptr<const GridSnapshot>(int)> detailOf)
{
    // Works on a copy of the view's presentation, so the view itself stays as shown.
    GridPresentation rows(view.presentation());
    if (data)
        rows.setData(std::move(data));
    rows.setScope(std::move(scope));
    rows.refresh();
    // A level with no shown rows gives no snapshot, so exports write no table for it.
    if (rows.displayedRows().empty())
        return nullptr;
    SnapshotOptions options;
    options.columns = view.displayedColumns();
    options.withFooter = view.isFooterVisible();
    options.detailOf = std::move(detailOf);
    return std::make_shared<const GridSnapshot>(rows.snapshot(options));
}

}  // namespace

void MasterDetailGrid::buildIndex()
{
    detailIndex_ = linkIndex(*detailData_, detailKey_);
}

std::vector<int> MasterDetailGrid::detailRowsOf(int masterRow) const
{
    // No focused row (-1) or a null key links to nothing, so null keys never match each other.
    if (masterRow < 0)
        return {};
    const db::Value& key = master_->value(masterRow, masterKey_);
    if (db::isNull(key))
        return {};
    return detailIndex_.value(CellText::linkKey(key));
}

void MasterDetailGrid::setDetailSource(DetailSource source)
{
    detailSource_ = std::move(source);
    sourcedRows_.clear();
    followMaster();
}

std::shared_ptr<GridData> MasterDetailGrid::detailDataOf(int masterRow) const
{
    // Each master key's rows are read once and cached under its link key until forgetDetails or
    // forgetDetailsOf. A null result is cached as empty data.
    if (!detailSource_ || masterRow < 0)
        return std::make_shared<GridData>();
    const db::Value& key = master_->value(masterRow, masterKey_);
    const QString link = CellText::linkKey(key);
    auto found = sourcedRows_.constFind(link);
    if (found != sourcedRows_.constEnd())
        return found.value();
    std::shared_ptr<GridData> rows = detailSource_(key);
    if (!rows)
        rows = std::make_shared<GridData>();
    sourcedRows_.insert(link, rows);
    return rows;
}

void MasterDetailGrid::forgetDetails()
{
    sourcedRows_.clear();
}

void MasterDetailGrid::forgetDetailsOf(const db::Value& masterKey)
{
    const QString link = CellText::linkKey(masterKey);
    // When nothing is cached for that key, there is nothing to reload. The detail view is reread
    // only when the focused master row carries that key.
    if (sourcedRows_.remove(link) == 0)
        return;
    const int focused = master_->focusedRow();
    if (focused >= 0 && CellText::linkKey(master_->value(focused, masterKey_)) == link)
        followMaster();
}

void MasterDetailGrid::expandAll()
{
    // No set means every row counts as expanded. collapseAll starts an empty set that expand then
    // fills; expand does nothing while all rows are expanded.
    expanded_.reset();
}

void MasterDetailGrid::collapseAll()
{
    expanded_ = QSet<QString>();
}

void MasterDetailGrid::expand(int masterRow)
{
    if (expanded_ && masterRow >= 0)
        expanded_->insert(CellText::linkKey(master_->value(masterRow, masterKey_)));
}

bool MasterDetailGrid::isExpanded(int masterRow) const
{
    if (masterRow < 0)
        return false;
    return !expanded_ || expanded_->contains(CellText::linkKey(master_->value(masterRow, masterKey_)));
}

void MasterDetailGrid::followMaster()
{
    // With a source, the detail view gets the focused row's own data. Without one, it keeps the
    // shared detail data and only its scope changes.
    if (detailSource_) {
        detail_->setData(detailDataOf(master_->focusedRow()));
        return;
    }
    detail_->setScope(detailRowsOf(master_->focusedRow()));
}

std::shared_ptr<const GridSnapshot> MasterDetailGrid::detailSnapshot(int masterRow) const
{
    // A collapsed master row gets no table. Once a third level exists, its tables are nested under
    // each detail row.
    if (!isExpanded(masterRow))
        return nullptr;
    std::function<std::shared_ptr<const GridSnapshot>(int)> subDetailOf;
    if (subDetail_)
        subDetailOf = [this](int detailRow) { return subDetailSnapshot(detailRow); };
    if (detailSource_)
        return levelSnapshot(*detail_, detailDataOf(masterRow), std::nullopt, subDetailOf);
    return levelSnapshot(*detail_, nullptr, detailRowsOf(masterRow), subDetailOf);
}

GridView& MasterDetailGrid::subDetail()
{
    // The third level is created and connected only once, so the detail's focus drives it without
    // double connections.
    if (!subDetail_) {
        subDetail_ = new GridView(splitter_);
        subDetailData_ = std::make_shared<GridData>();
        connect(detail_, &GridView::focusedRowChanged, this, &MasterDetailGrid::followDetail);
        connect(detail_, &GridView::dataLoaded, this, &MasterDetailGrid::followDetail);
    }
    return *subDetail_;
}

void MasterDetailGrid::setSubLink(const QString& detailKey, const QString& subDetailKey)
{
    // Called to create the third level if it doesn't exist yet.
    subDetail();
    subMasterKey_ = detailKey;
    subDetailKey_ = subDetailKey;
    subDetailIndex_ = linkIndex(*subDetailData_, subDetailKey_);
    followDetail();
}

void MasterDetailGrid::setSubDetailData(std::shared_ptr<GridData> data)
{
    subDetail();
    subDetailData_ = data ? std::move(data) : std::make_shared<GridData>();
    subDetailIndex_ = linkIndex(*subDetailData_, subDetailKey_);
    subDetail_->setData(subDetailData_, subDetailRowsOf(detail_->focusedRow()));
}

std::vector<int> MasterDetailGrid::subDetailRowsOf(int detailRow) const
{
    // An out-of-range row, a missing column or a null key gives no rows.
    if (!subDetail_ || detailRow < 0 || detailRow >= detailData_->rowCount())
        return {};
    const int column = detailData_->columnIndex(subMasterKey_);
    if (column < 0 || db::isNull(detailData_->value(detailRow, column)))
        return {};
    return subDetailIndex_.value(CellText::linkKey(detailData_->value(detailRow, column)));
}

void MasterDetailGrid::followDetail()
{
    if (subDetail_)
        subDetail_->setScope(subDetailRowsOf(detail_->focusedRow()));
}

std::shared_ptr<const GridSnapshot> MasterDetailGrid::subDetailSnapshot(int detailRow) const
{
    // The third level has no level of its own below it.
    return levelSnapshot(*subDetail_, nullptr, subDetailRowsOf(detailRow), {});
}

GridSnapshot MasterDetailGrid::snapshot(DetailRows details) const
{
    return master_->snapshot(details);
}

}  // namespace platform::grid
