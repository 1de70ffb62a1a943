#pragma once

#include "platform/grid/GridView.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

class QSplitter;

namespace platform::grid {

// Two grid views, master above detail: the detail view shows the rows whose detail key equals
// the master key of the focused master row (accounts and their ledger rows, partners and their
// open items). The detail rows are loaded once and found through an index, so moving through
// the master rows asks the database nothing. A third level (accounts, their assets, each asset's
// schedule) is added by `setSubLink`: its view follows the focused detail row the same way, and
// snapshots, prints and exports carry all three levels.
class MasterDetailGrid final : public QWidget, public ExportableGrid {
    Q_OBJECT
public:
    explicit MasterDetailGrid(QWidget* parent = nullptr);

    GridView& master() const { return *master_; }
    GridView& detail() const { return *detail_; }

    void setLink(const QString& masterKey, const QString& detailKey);
    void setDetailData(std::shared_ptr<GridData> data);
    // The detail rows of a master row (source rows of the detail data).
    std::vector<int> detailRowsOf(int masterRow) const;

    // The third level, below the detail view; made by the first call.
    GridView& subDetail();
    void setSubLink(const QString& detailKey, const QString& subDetailKey);
    void setSubDetailData(std::shared_ptr<GridData> data);
    // The third-level rows of a detail row (source rows of the third level's data).
    std::vector<int> subDetailRowsOf(int detailRow) const;

    // The master rows as displayed; with DetailRows::Included each followed by its detail rows,
    // filtered and sorted as the detail view shows them.
    GridSnapshot snapshot(DetailRows details) const override;

private:
    void buildIndex();
    void followMaster();
    std::shared_ptr<const GridSnapshot> detailSnapshot(int masterRow) const;
    void followDetail();
    std::shared_ptr<const GridSnapshot> subDetailSnapshot(int detailRow) const;

    QSplitter* splitter_;
    GridView* master_;
    GridView* detail_;
    QString masterKey_;
    QString detailKey_;
    std::shared_ptr<GridData> detailData_;
    QHash<QString, std::vector<int>> detailIndex_;

    GridView* subDetail_ = nullptr;
    QString subMasterKey_;
    QString subDetailKey_;
    std::shared_ptr<GridData> subDetailData_;
    QHash<QString, std::vector<int>> subDetailIndex_;
};

}  // namespace platform::grid
