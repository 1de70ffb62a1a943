/*
 * Serves a `GridPresentation` to Qt views as a tree: group nodes hold subgroups or source rows,
 * and a data row can hold lines supplied by `RowChildren`. Each index's internal pointer is the
 * node it lies inside, and its row is the position among that node's groups, rows or lines.
 * `parent()` climbs through `GroupNode::parent` and `indexInParent`. Line nodes and the source-row
 * position map are built lazily in mutable caches. Both caches are cleared by `update`, so any
 * change to the presentation must go through `update` or `appendRows` to keep the caches and
 * attached views consistent.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/CellText.h"

#include <QFont>
#include <QPixmap>

#include <algorithm>

namespace platform::grid {
namespace {

// The arrow marks put after a sorted column's caption, one per direction.
constexpr QChar kAscending(0x25B2);
constexpr QChar kDescending(0x25BC);
// `GroupNode::column` of a node that holds the lines under one data row.
constexpr int kLinesColumn = -2;

}  // namespace

GridModel::GridModel(GridPresentation& presentation, QObject* parent)
    : QAbstractItemModel(parent), presentation_(presentation)
{
}

// The reset brackets both the change and `refresh`, so that no view reads the tree while it is
// being rebuilt. The caches point into the old tree and must be dropped before the reset ends.
void GridModel::update(const std::function<void()>& change)
{
    beginResetModel();
    if (change)
        change();
    presentation_.refresh();
    rowPositions_.clear();
    lineNodes_.clear();
    endResetModel();
}

// Source rows that are not currently shown give invalid indexes and are dropped.
void GridModel::rowsChanged(const std::vector<int>& rows)
{
    // One signal per run of neighbouring rows: a view lays out each signal's rows once.
    std::vector<QModelIndex> changed;
    changed.reserve(rows.size());
    for (const int row : rows)
        if (const QModelIndex index = indexOfRow(row, 0); index.isValid())
            changed.push_back(index);
    // Sorting by parent and then row lets runs be found in one pass.
    std::sort(changed.begin(), changed.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.parent() != b.parent() ? a.parent() < b.parent() : a.row() < b.row();
    });
    const int last = columnCount() - 1;
    for (std::size_t from = 0; from < changed.size();) {
        std::size_t to = from;
        // A run continues while the next index has the same parent and its row is at most one
        // higher. Rows 3, 4, 5 and 9 under one parent give two signals, 3..5 and 9, and a
        // duplicate row joins its run.
        while (to + 1 < changed.size() && changed[to + 1].parent() == changed[from].parent()
               && changed[to + 1].row() <= changed[to].row() + 1)
            ++to;
        emit dataChanged(changed[from], changed[to].siblingAtColumn(last));
        from = to + 1;
    }
}

// Only valid when `showsDataInOrder()` holds, because the new rows are announced as a block at the
// end of the top level.
void GridModel::appendRows(const std::function<int()>& append)
{
    // The count is taken before `append`, because it sets where the new rows start.
    const int before = presentation_.root().childCount();
    const int added = append();
    // When nothing was added, no signal is sent and the presentation is not refreshed.
    if (added <= 0)
        return;
    // With 100 rows shown and 50 added, this announces top-level rows 100..149.
    beginInsertRows({}, before, before + added - 1);
    presentation_.refresh();
    rowPositions_.clear();
    endInsertRows();
}

// Only the top level fetches, and only when both callbacks are set for `fetchMore`.
bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && fetching_.canFetchMore && fetching_.canFetchMore();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && fetching_.fetchMore)
        fetching_.fetchMore();
}

void GridModel::refreshHeader()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool GridModel::isLines(const GroupNode& node)
{
    return node.column == kLinesColumn;
}

// A lines node counts its lines through `rowCount`; any other node counts its children.
int GridModel::childCountOf(const GroupNode& container) const
{
    return isLines(container) ? container.rowCount : container.childCount();
}

// Builds the node on first request and keeps it in `lineNodes_` until the next `update`. A row
// whose count is zero or less gets no node, and a later request asks again.
const GroupNode* GridModel::linesOf(const GroupNode& container, int position) const
{
    if (!children_.count)
        return nullptr;
    // `position` indexes `rows`, so `container` must be a node that holds data rows.
    const int row = container.rows[static_cast<std::size_t>(position)];
    if (const auto found = lineNodes_.find(row); found != lineNodes_.end())
        return found->second.get();
    const int count = children_.count(row);
    if (count <= 0)
        return nullptr;
    auto node = std::make_unique<GroupNode>();
    // With the data row's container as parent and its position as `indexInParent`, `parent()` of a
    // line yields the data row's index.
    node->parent = const_cast<GroupNode*>(&container);
    node->indexInParent = position;
    node->column = kLinesColumn;
    node->rows = {row};
    node->rowCount = count;
    return lineNodes_.emplace(row, std::move(node)).first->second.get();
}

// A node with groups shows only groups. `buildGroups` never gives one node both groups and rows,
// so an empty `groups` means the parent is a data row.
const GroupNode* GridModel::containerOf(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return &presentation_.root();
    const auto* node = static_cast<const GroupNode*>(parent.internalPointer());
    if (isLines(*node))
        return nullptr;  // a line has no lines of its own
    if (node->groups.empty())
        return linesOf(*node, parent.row());  // a data row: its lines, if any
    return node->groups[static_cast<std::size_t>(parent.row())].get();
}

// The group an index shows, found through its container; this is null for data rows and lines.
const GroupNode* GridModel::groupAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const auto* node = static_cast<const GroupNode*>(index.internalPointer());
    return node->groups.empty() ? nullptr : node->groups[static_cast<std::size_t>(index.row())].get();
}

int GridModel::rowAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const auto* node = static_cast<const GroupNode*>(index.internalPointer());
    if (isLines(*node))
        return -1;
    return node->groups.empty() ? node->rows[static_cast<std::size_t>(index.row())] : -1;
}

int GridModel::lineOwnerAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const auto* node = static_cast<const GroupNode*>(index.internalPointer());
    // A lines node holds only its owner's source row in `rows`.
    return isLines(*node) ? node->rows.front() : -1;
}

// The first call after a reset walks the whole tree and records, for each shown source row, its
// node and position. Filtered-out rows are missing, so they give an invalid index.
QModelIndex GridModel::indexOfRow(int row, int column) const
{
    if (rowPositions_.isEmpty()) {
        const std::function<void(const GroupNode&)> collect = [&](const GroupNode& node) {
            for (const auto& group : node.groups)
                collect(*group);
            for (std::size_t i = 0; i < node.rows.size(); ++i)
                rowPositions_.insert(node.rows[i], {&node, static_cast<int>(i)});
        };
        collect(presentation_.root());
    }
    const auto found = rowPositions_.constFind(row);
    if (found == rowPositions_.constEnd())
        return {};
    // Mirrors `index()`: the internal pointer is the node that holds the row.
    return createIndex(found->second, column, const_cast<GroupNode*>(found->first));
}

// The root has no parent, so its index is the invalid one, which Qt treats as the top level.
QModelIndex GridModel::indexOfGroup(const GroupNode& group, int column) const
{
    return group.parent ? createIndex(group.indexInParent, column, group.parent) : QModelIndex();
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    const GroupNode* container = containerOf(parent);
    if (!container || row < 0 || row >= childCountOf(*container) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, const_cast<GroupNode*>(container));
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const auto* container = static_cast<const GroupNode*>(child.internalPointer());
    // Only the root lacks a parent, so children of the root are top-level items.
    return container->parent ? createIndex(container->indexInParent, 0, container->parent) : QModelIndex();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // Following the Qt tree convention, only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const GroupNode* container = containerOf(parent);
    return container ? childCountOf(*container) : 0;
}

int GridModel::columnCount(const QModelIndex&) const
{
    return presentation_.columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Group rows show their text in bold in every column and give no other roles.
    if (const GroupNode* group = groupAt(index)) {
        if (role == Qt::DisplayRole)
            return group->text;
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

    const int column = index.column();
    const GridColumn& definition = presentation_.column(column);
    if (const int owner = lineOwnerAt(index); owner >= 0) {
        if (role == Qt::DisplayRole)
            return children_.text(owner, index.row(), column);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue((CellText::isNumeric(definition.format) ? Qt::AlignRight : Qt::AlignLeft)
                                       | Qt::AlignVCenter);
        return {};
    }
    const int row = rowAt(index);
    switch (role) {
    case Qt::DisplayRole:
        // Check and icon cells show no text, so the view draws only the check box or icon;
        // `EditRole` still gives the text.
        if (definition.format == CellFormat::Check || definition.format == CellFormat::Icon)
            return {};
        return presentation_.displayText(row, column);
    case Qt::EditRole:
        return presentation_.displayText(row, column);
    case Qt::CheckStateRole:
        if (definition.format == CellFormat::Check)
            return CellText::isChecked(presentation_.value(row, column)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (definition.format == CellFormat::Icon)
            return iconOf(presentation_.value(row, column));
        return {};
    case Qt::TextAlignmentRole:
        if (CellText::isNumeric(definition.format))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!cellStyle_)
            return {};
        const CellStyle style = cellStyle_(row, column);
        const QColor& colour = role == Qt::BackgroundRole ? style.background : style.foreground;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

// Icons are cached by their bytes, so rows with the same image decode it once.
QIcon GridModel::iconOf(const db::Value& value) const
{
    const auto* blob = std::get_if<db::Blob>(&value);
    if (!blob || blob->bytes.isEmpty())
        return {};
    if (const auto cached = icons_.constFind(blob->bytes); cached != icons_.constEnd())
        return *cached;
    QPixmap pixmap;
    pixmap.loadFromData(blob->bytes);
    const QIcon icon = pixmap.isNull() ? QIcon() : QIcon(pixmap);
    // A failed decode is cached as a null icon, so the same bytes are not decoded again.
    icons_.insert(blob->bytes, icon);
    return icon;
}

// With sorting [Datum ascending, Betrag descending], the Betrag header shows its caption, a space,
// the descending mark and "2". With a single sort key, no number is added.
QString GridModel::headerText(int section) const
{
    const QString caption = presentation_.column(section).caption;
    const SortKeys& sorting = presentation_.sorting();
    for (std::size_t i = 0; i < sorting.size(); ++i) {
        if (!sameKey(sorting[i].key, presentation_.column(section).key))
            continue;
        QString mark(sorting[i].direction == SortDirection::Ascending ? kAscending : kDescending);
        if (sorting.size() > 1)
            mark += QString::number(i + 1);
        return caption + QLatin1Char(' ') + mark;
    }
    return caption;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return headerText(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (groupAt(index))
        return flags;
    if (lineOwnerAt(index) >= 0)
        return flags | Qt::ItemNeverHasChildren;
    // A data row whose lines are missing or zero never has children, so the view draws no expand
    // button for it.
    if (!children_.count || !linesOf(*static_cast<const GroupNode*>(index.internalPointer()), index.row()))
        flags |= Qt::ItemNeverHasChildren;
    if (presentation_.column(index.column()).editable && editHandler_)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // `ItemIsEditable` is set only when an edit handler exists, so `editHandler_` is never empty
    // when it is called. Text that does not parse for the column's format is refused.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto parsed = CellText::parse(value.toString(), presentation_.column(index.column()).format);
    return parsed && editHandler_(rowAt(index), index.column(), *parsed);
}

}  // namespace platform::grid
