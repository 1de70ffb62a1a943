#pragma once

#include "platform/grid/GridPresentation.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QIcon>

#include <functional>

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

    explicit GridModel(GridPresentation& presentation, QObject* parent = nullptr);

    // Runs a change of the presentation and computes it anew, as one reset of the model.
    void update(const std::function<void()>& change = {});
    // Header texts changed (captions, sort marks).
    void refreshHeader();

    void setCellStyleProvider(CellStyleProvider provider) { cellStyle_ = std::move(provider); }
    void setEditHandler(EditHandler handler) { editHandler_ = std::move(handler); }

    const GroupNode* groupAt(const QModelIndex& index) const;
    // The source row an index shows, -1 for a group row.
    int rowAt(const QModelIndex& index) const;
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
    QIcon iconOf(const db::Value& value) const;
    QString headerText(int section) const;

    GridPresentation& presentation_;
    CellStyleProvider cellStyle_;
    EditHandler editHandler_;
    mutable QHash<QByteArray, QIcon> icons_;
    mutable QHash<int, std::pair<const GroupNode*, int>> rowPositions_;  // built when first asked
};

}  // namespace platform::grid
