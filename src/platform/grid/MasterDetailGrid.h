#pragma once

#include "platform/grid/GridView.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSplitter;

namespace platform::grid {

// Two grid views, master above detail: the detail view shows the rows whose detail key equals
// the master key of the focused master row (accounts and their ledger rows, partners and their
// open items). The detail rows are loaded once and found through an index, so moving through
// the master rows asks the database nothing. A third level (accounts, their assets, each asset's
// schedule) is added by `setSubLink`: its view follows the focused detail row the same way, and
// snapshots, prints and exports carry all three levels.
//
// With a detail source instead (a ledger of many rows), the rows of a master row are read from
// the source when that row is first shown, focused or exported, and kept until `forgetDetails`.
//
// Every master row is expanded unless collapsed: exports and prints write the detail rows
// under the expanded master rows only.
class MasterDetailGrid final : public QWidget, public ExportableGrid {
    Q_OBJECT
public:
    explicit MasterDetailGrid(QWidget* parent = nullptr);

    GridView& master() const { return *master_; }
    GridView& detail() const { return *detail_; }

    void setLink(const QString& masterKey, const QString& detailKey);
    // Shows the detail rows as lines under their master row, behind its expand button, in place of
    // the detail view (which stays for exports and prints): a line shows in each master column the
    // detail column that `detailKeyOf(masterRow, masterKey)` names (empty: nothing). Index mode only.
    using LineColumns = std::function<QString(int masterRow, const QString& masterKey)>;
    void showDetailsUnderRows(LineColumns detailKeyOf);
    void setDetailData(std::shared_ptr<GridData> data);
    // The detail rows of a master row (source rows of the detail data).
    std::vector<int> detailRowsOf(int masterRow) const;

    // Reads the detail rows of one master key; replaces the detail data and its index.
    using DetailSource = std::function<std::shared_ptr<GridData>(const db::Value& masterKey)>;
    void setDetailSource(DetailSource source);
    // The rows the source gave for a master row (read now if not yet read); empty without a source.
    std::shared_ptr<GridData> detailDataOf(int masterRow) const;
    // Drops the rows read so far, so the next showing reads them again (call it before new
    // master data is set).
    void forgetDetails();
    // Drops the rows read for one master key: read again when next shown, at once when its
    // master row has the focus.
    void forgetDetailsOf(const db::Value& masterKey);

    void expandAll();
    void collapseAll();
    void expand(int masterRow);
    bool isExpanded(int masterRow) const;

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
    void refreshLines();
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
    DetailSource detailSource_;
    mutable QHash<QString, std::shared_ptr<GridData>> sourcedRows_;
    std::optional<QSet<QString>> expanded_;  // nullopt: every row
    LineColumns lineColumns_;

    GridView* subDetail_ = nullptr;
    QString subMasterKey_;
    QString subDetailKey_;
    std::shared_ptr<GridData> subDetailData_;
    QHash<QString, std::vector<int>> subDetailIndex_;
};

}  // namespace platform::grid
