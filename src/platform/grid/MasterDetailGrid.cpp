#include "platform/grid/MasterDetailGrid.h"

#include "platform/grid/CellText.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace platform::grid {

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
    detailData_ = data ? std::move(data) : std::make_shared<GridData>();
    buildIndex();
    detail_->setData(detailData_, detailRowsOf(master_->focusedRow()));
}

void MasterDetailGrid::buildIndex()
{
    detailIndex_.clear();
    const int column = detailData_->columnIndex(detailKey_);
    if (column < 0)
        return;
    for (int row = 0; row < detailData_->rowCount(); ++row)
        detailIndex_[CellText::linkKey(detailData_->value(row, column))].push_back(row);
}

std::vector<int> MasterDetailGrid::detailRowsOf(int masterRow) const
{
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

void MasterDetailGrid::expandAll()
{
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
    if (detailSource_) {
        detail_->setData(detailDataOf(master_->focusedRow()));
        return;
    }
    detail_->setScope(detailRowsOf(master_->focusedRow()));
}

std::shared_ptr<const GridSnapshot> MasterDetailGrid::detailSnapshot(int masterRow) const
{
    if (!isExpanded(masterRow))
        return nullptr;
    GridPresentation rows(detail_->presentation());
    if (detailSource_) {
        rows.setData(detailDataOf(masterRow));
        rows.setScope(std::nullopt);
    } else {
        rows.setScope(detailRowsOf(masterRow));
    }
    rows.refresh();
    if (rows.displayedRows().empty())
        return nullptr;
    SnapshotOptions options;
    options.columns = detail_->displayedColumns();
    options.withFooter = detail_->isFooterVisible();
    return std::make_shared<const GridSnapshot>(rows.snapshot(options));
}

GridSnapshot MasterDetailGrid::snapshot(DetailRows details) const
{
    return master_->snapshot(details);
}

}  // namespace platform::grid
