#pragma once

#include "platform/grid/GridPresentation.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QIcon>

#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::grid {

// Colours of one cell; an invalid colour keeps the grid's own.
struct CellStyle {
    QColor background;
    QColor foreground;
};

// The item model of a grid view over its presentation: groups are parents of their rows,
// sums and filters live in the presentation. Status icons are decoded once per distinct icon.
class GridModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    using CellStyleProvider = std::function<CellStyle(int row, int column)>;
    // Called with a value the user typed into an editable cell; returns whether it was taken.
    using EditHandler = std::function<bool(int row, int column, const db::Value& value)>;

    // Lines shown under a data row (the positions of a merged booking): how many a source row has
    // and the text of one of their cells by view column. Only a row with lines has an expand button.
    struct RowChildren {
        std::function<int(int row)> count;
        std::function<QString(int row, int line, int column)> text;
    };

    explicit GridModel(GridPresentation& presentation, QObject* parent = nullptr);

    // Runs a change of the presentation and computes it anew, as one reset of the model.
    void update(const std::function<void()>& change = {});
    // Header texts changed (captions, sort marks).
    void refreshHeader();
    // The values of these source rows changed; where they are shown stays the same.
    void rowsChanged(const std::vector<int>& rows);

    void setCellStyleProvider(CellStyleProvider provider) { cellStyle_ = std::move(provider); }
    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }
    // Rows read on demand: the view asks for more as it scrolls to the end of those it has.
    struct Fetching {
        std::function<bool()> canFetchMore;
        std::function<void()> fetchMore;
    };
    void setFetching(Fetching fetching) { fetching_ = std::move(fetching); }
    // Rows appended to the data of a presentation that shows every row in the data's order:
    // `append` adds them, the model announces them below the rows shown before.
    void appendRows(const std::function<int()>& append);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Set inside `update`, so that the rows are laid out anew.
    void setRowChildren(RowChildren children) { children_ = std::move(children); }
    bool hasRowChildren() const { return static_cast<bool>(children_.count); }

    const GroupNode* groupAt(const QModelIndex& index) const;
    // The source row an index shows, -1 for a group row or a line under a row.
    int rowAt(const QModelIndex& index) const;
    // The source row whose line an index shows, -1 for any other index.
    int lineOwnerAt(const QModelIndex& index) const;
    QModelIndex indexOfRow(int row, int column = 0) const;
    QModelIndex indexOfGroup(const GroupNode& group, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    // The node whose children an index of this parent lies among.
    const GroupNode* containerOf(const QModelIndex& parent) const;
    // The node holding the lines of a data row (made when first asked), nullptr without lines.
    const GroupNode* linesOf(const GroupNode& container, int position) const;
    static bool isLines(const GroupNode& node);
    int childCountOf(const GroupNode& container) const;
    QIcon iconOf(const db::Value& value) const;
    QString headerText(int section) const;

    GridPresentation& presentation_;
    CellStyleProvider cellStyle_;
    EditHandler editHandler_;
    mutable QHash<QByteArray, QIcon> icons_;
    mutable QHash<int, std::pair<const GroupNode*, int>> rowPositions_;  // built when first asked
    RowChildren children_;
    Fetching fetching_;
    mutable std::unordered_map<int, std::unique_ptr<GroupNode>> lineNodes_;  // by source row
};

}  // namespace platform::grid
