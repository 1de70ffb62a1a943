/*
 * Builds a grid widget from a tree view, a find line above it, and a model over a presentation of
 * shared row data. Every change of columns, sorting, grouping, filters, scope or data goes through
 * recompute: it remembers the focused and selected rows, lets the model rebuild around the change,
 * and reads all outstanding rows when the presentation needs them. It then re-spans group rows,
 * reopens the groups kept by path in expandedGroups_, restores focus and selection, and refreshes
 * the footer. Header clicks, menus, filter row, find line, copy key and cell edits reach it
 * through connections made in the constructor.
 */
#include "platform/grid/GridView.h"

#include "platform/grid/CellText.h"
#include "platform/grid/ColumnChooserDialog.h"
#include "platform/grid/GridHeaderMenu.h"
#include "platform/grid/GridSelectionModel.h"
#include "platform/grid/GridTreeView.h"
#include "platform/grid/FilterRowBar.h"
#include "platform/grid/FooterBar.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace platform::grid {
namespace {

// A column with no stored width gets the width of its caption plus 30, widened to a format sample
// plus 12 when that is wider. Check and icon columns get at least 40. For example, a Rate column
// with 2 decimals is measured on the sample "99.00".
int defaultWidth(const GridColumn& column, const QFontMetrics& metrics)
{
    const int caption = metrics.horizontalAdvance(column.caption) + 30;  // room for the sort mark
    const auto fit = [&](const QString& sample) { return std::max(caption, metrics.horizontalAdvance(sample) + 12); };
    switch (column.format) {
    case CellFormat::Money: return fit(QStringLiteral("-99'999'999.00"));
    case CellFormat::Date: return fit(QStringLiteral("00.00.0000"));
    case CellFormat::DateTime: return fit(QStringLiteral("00.00.0000 00:00"));
    case CellFormat::Rate: return fit(QStringLiteral("99.") + QString(column.decimals, QLatin1Char('0')));
    case CellFormat::Text: return fit(QString(16, QLatin1Char('x')));
    case CellFormat::Integer: return fit(QStringLiteral("999999"));
    case CellFormat::Check:
    case CellFormat::Icon: break;
    }
    return std::max(caption, 40);
}

}  // namespace

// The model is built over presentation_ before presentation_ is given data_, which happens first
// thing in the body.
GridView::GridView(QWidget* parent)
    : QWidget(parent),
      data_(std::make_shared<GridData>()),
      model_(new GridModel(presentation_, this)),
      tree_(new GridTreeView(this)),
      findPanel_(new QLineEdit(this))
{
    presentation_.setData(data_);
    tree_->setModel(model_);
    // The view's default selection model is replaced by a GridSelectionModel; setSelectionModel
    // does not delete the old one, so it is deleted here once the new one is in place.
    QItemSelectionModel* stock = tree_->selectionModel();
    tree_->setSelectionModel(new GridSelectionModel(model_, tree_));
    delete stock;
    findPanel_->setClearButtonEnabled(true);
    findPanel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(findPanel_);
    layout->addWidget(tree_);
    setFocusProxy(tree_);

    model_->setEditHandler([this](int row, int column, const db::Value& value) { return onCellEdited(row, column, value); });
    // Rows are read in batches of kFetchRows only while the data has more to give and the
    // presentation shows the data in its own order; otherwise readRowsIfNeeded reads everything at
    // once.
    model_->setFetching({[this] { return data_->canFetchMore() && presentation_.showsDataInOrder(); },
                         [this] { model_->appendRows([this] { return data_->fetchMore(kFetchRows); }); }});
    QHeaderView* header = tree_->header();
    connect(header, &QHeaderView::sectionClicked, this, &GridView::onHeaderClicked);
    // A hidden section reports size 0; skipping it keeps the stored width, which setColumnShown
    // uses to give the section back its width when shown again.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0 && column < presentation_.columnCount())
            presentation_.column(column).width = size;
    });
    // The menu lives only for the modal exec call; the unique_ptr destroys it once exec returns.
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& position) {
        const int column = header->logicalIndexAt(position);
        if (column >= 0)
            headerMenu(column)->exec(header->mapToGlobal(position));
    });
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridView::onCurrentChanged);
    // Both signals fire on every change; the second one carries the added and removed data rows in
    // grid order, group rows left out.
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                emit rowSelectionChanged();
                emit rowsSelectedChanged(rowsOf(selected), rowsOf(deselected));
            });
    // Open groups are kept by path rather than by index, because every rebuild creates new
    // indexes; restoreGroupRows reopens them from these paths.
    connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (const GroupNode* group = model_->groupAt(index))
            expandedGroups_.insert(groupPath(*group));
    });
    connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (const GroupNode* group = model_->groupAt(index))
            expandedGroups_.remove(groupPath(*group));
    });
    // One text line per selected row, in displayed row order. Each line holds the display texts of
    // the shown columns in header order, joined by tabs.
    connect(tree_, &GridTreeView::copyRequested, this, [this] {
        QStringList lines;
        const std::vector<int> columns = displayedColumns();
        for (const int row : selectedRows()) {
            QStringList cells;
            for (const int column : columns)
                cells << presentation_.displayText(row, column);
            lines << cells.join(QLatin1Char('\t'));
        }
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    });

    FilterRowBar& filterRow = tree_->filterRow();
    // The text is already in the editor here, so only its validity is sent back to the filter row
    // after the recompute.
    connect(&filterRow, &FilterRowBar::textEdited, this, [this](int column, const QString& text) {
        recompute([&] { presentation_.setFilterText(column, text); });
        tree_->filterRow().setValid(column, presentation_.isFilterTextValid(column));
        emit filterChanged();
    });
    // Leaving the filter row downward focuses the rows. If no data row has focus, the first
    // displayed row takes it.
    connect(&filterRow, &FilterRowBar::leaveDown, this, [this] {
        tree_->setFocus(Qt::OtherFocusReason);
        if (focusedRow() < 0 && !displayedRows().empty())
            setFocusedRow(displayedRows().front());
    });
    connect(findPanel_, &QLineEdit::textChanged, this, [this](const QString& text) {
        recompute([&] { presentation_.setFindText(text); });
        emit filterChanged();
    });
    // The footer gets one text and one alignment per presentation column, in logical column order
    // rather than display order.
    tree_->footer().setSource([this](std::vector<QString>& texts, std::vector<bool>& rightAligned) {
        for (int column = 0; column < presentation_.columnCount(); ++column) {
            texts.push_back(presentation_.footerText(column));
            rightAligned.push_back(CellText::isNumeric(presentation_.column(column).format));
        }
    });
    setTexts(GridTexts());
}

GridView::~GridView()
{
    // The children outlive the members (they go with the QWidget base), and a shown tree view asks
    // its model for header texts as it hides: it keeps no model by then, and tells this view of
    // nothing on the way.
    tree_->selectionModel()->disconnect(this);
    // Clearing the source stops the footer from calling back into presentation_ while it is torn
    // down.
    tree_->footer().setSource({});
    tree_->header()->disconnect(this);
    tree_->disconnect(this);
    tree_->setModel(nullptr);
}

QTreeView& GridView::treeView() const
{
    return *tree_;
}

void GridView::setTexts(const GridTexts& texts)
{
    texts_ = texts;
    tree_->filterRow().setHint(texts_.text(GridText::FilterRowHint));
}

// ---- columns ---------------------------------------------------------------------------

void GridView::setColumns(std::vector<GridColumn> columns)
{
    // placeColumns runs after the recompute, so that the header already has a section for each new
    // column.
    recompute([&] { presentation_.setColumns(std::move(columns)); });
    placeColumns();
}

// Moves each logical column to the visual position equal to its index, which drops any order the
// user made. It then applies the stored width, or a default that is written back as the stored
// width, and hides the columns marked invisible. Finally it gives the filter row the columns and a
// value source: valueList_ when set, otherwise the distinct texts of the column.
void GridView::placeColumns()
{
    QHeaderView* header = tree_->header();
    for (int column = 0; column < presentation_.columnCount(); ++column) {
        // Columns are handled in ascending order: once 0 to c-1 sit at positions 0 to c-1, moving
        // column c to position c leaves them in place.
        header->moveSection(header->visualIndex(column), column);
        GridColumn& definition = presentation_.column(column);
        const int width = definition.width > 0 ? definition.width : defaultWidth(definition, fontMetrics());
        header->resizeSection(column, width);
        definition.width = width;
        header->setSectionHidden(column, !definition.visible);
    }
    tree_->filterRow().setColumns(presentation_.columns(), [this](int column) {
        return valueList_ ? valueList_(presentation_.column(column).key) : presentation_.distinctTexts(column);
    });
    tree_->setRootIsDecorated(!presentation_.grouping().isEmpty() || model_->hasRowChildren());
}

const GridColumn* GridView::column(const QString& key) const
{
    // nullptr when the key names no column.
    const int index = presentation_.columnIndex(key);
    return index < 0 ? nullptr : &presentation_.column(index);
}

void GridView::setColumnShown(int column, bool shown)
{
    // Changes no rows; callers that need the find text or group texts updated call recompute
    // afterwards.
    presentation_.column(column).visible = shown;
    tree_->header()->setSectionHidden(column, !shown);
    if (shown && tree_->header()->sectionSize(column) == 0)
        tree_->header()->resizeSection(column, presentation_.column(column).width);
}

void GridView::setColumnVisible(const QString& key, bool visible)
{
    if (const int index = presentation_.columnIndex(key); index >= 0) {
        setColumnShown(index, visible);
        recompute();  // the find panel and the group texts read the shown columns
    }
}

void GridView::setColumnOffered(const QString& key, bool offered)
{
    // Only the column chooser and applyLayoutColumns read this flag, so no recompute is needed.
    if (const int index = presentation_.columnIndex(key); index >= 0)
        presentation_.column(index).offered = offered;
}

void GridView::setColumnCaption(const QString& key, const QString& caption)
{
    if (const int index = presentation_.columnIndex(key); index >= 0)
        recompute([&] { presentation_.column(index).caption = caption; });
}

void GridView::setFooterSum(const QString& key, bool on)
{
    if (const int index = presentation_.columnIndex(key); index >= 0)
        recompute([&] { presentation_.column(index).footerSum = on; });
}

void GridView::setGroupSum(const QString& key, bool on)
{
    if (const int index = presentation_.columnIndex(key); index >= 0)
        recompute([&] { presentation_.column(index).groupSum = on; });
}

std::vector<int> GridView::displayedColumns() const
{
    // Logical indices in display order, with hidden sections skipped.
    std::vector<int> columns;
    const QHeaderView* header = tree_->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

QStringList GridView::visibleColumnKeys() const
{
    QStringList keys;
    for (const int column : displayedColumns())
        keys << presentation_.column(column).key;
    return keys;
}

QStringList GridView::chooserColumnKeys() const
{
    // Offered columns, shown or hidden, in display order; these are the entries of the column
    // chooser.
    QStringList keys;
    const QHeaderView* header = tree_->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const GridColumn& definition = presentation_.column(header->logicalIndex(visual));
        if (definition.offered)
            keys << definition.key;
    }
    return keys;
}

void GridView::bestFit(const QString& key)
{
    // The resize comes back through sectionResized, which stores the new width in the column
    // definition.
    if (const int index = presentation_.columnIndex(key); index >= 0)
        tree_->resizeColumnToContents(index);
}

void GridView::bestFitAll()
{
    for (const int column : displayedColumns())
        tree_->resizeColumnToContents(column);
}

void GridView::showColumnChooser()
{
    // The keys come from chooserColumnKeys, so each of them has a definition.
    std::vector<ColumnChooserDialog::Entry> entries;
    for (const QString& key : chooserColumnKeys()) {
        const GridColumn* definition = column(key);
        entries.push_back({key, definition->caption, definition->visible});
    }
    ColumnChooserDialog dialog(texts_.text(GridText::ColumnChooserTitle), entries, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // All choices are applied first and a single recompute follows them.
    for (const ColumnChooserDialog::Entry& entry : dialog.entries())
        setColumnShown(presentation_.columnIndex(entry.key), entry.shown);
    recompute();
}

// ---- data and rows ---------------------------------------------------------------------

void GridView::setData(std::shared_ptr<GridData> data, std::optional<std::vector<int>> scope)
{
    FocusMemo focus = rememberFocus();
    focus.selected.clear();  // row numbers of the old data mean nothing in the new
    // A null argument is replaced by empty data, so data_ is never null.
    data_ = data ? std::move(data) : std::make_shared<GridData>();
    model_->update([&] {
        presentation_.setData(data_);
        presentation_.setScope(std::move(scope));
        readRowsIfNeeded();
    });
    // Without a key column the focus comes back by row number, and a number past the new row count
    // is dropped. For example, focus on row 120 with 50 new rows gives -1, and restoreFocus then
    // falls back to no row. With a key column, restoreFocus finds the row by its key value
    // instead.
    if (keyColumn_.isEmpty() && focus.row >= data_->rowCount())
        focus.row = -1;
    restoreGroupRows();
    restoreFocus(focus);
    refreshFooter();
    emit dataLoaded();
}

void GridView::setRowChildren(GridModel::RowChildren children)
{
    // Row children change whether rows can open, so the root decoration is worked out again.
    recompute([&] { model_->setRowChildren(std::move(children)); });
    tree_->setRootIsDecorated(!presentation_.grouping().isEmpty() || model_->hasRowChildren());
}

void GridView::refreshRows(const std::vector<int>& rows)
{
    // While rows are sorted, filtered, found or grouped, a changed value may move a row or change
    // what is shown, so everything is computed again. Otherwise only the sums and the given rows
    // are refreshed.
    if (!presentation_.sorting().empty() || presentation_.hasFilter() || !presentation_.findText().isEmpty()
        || !presentation_.grouping().isEmpty()) {
        recompute();
        return;
    }
    presentation_.refreshSums();
    model_->rowsChanged(rows);
    refreshFooter();
}

void GridView::changeRows(const std::vector<int>& rows, const std::function<void()>& change)
{
    if (!presentation_.sorting().empty() || presentation_.hasFilter() || !presentation_.findText().isEmpty()
        || !presentation_.grouping().isEmpty()) {
        change();
        recompute();
        return;
    }
    // Only rows that have an index in the model take part in the sum update; the others are passed
    // to rowsChanged only.
    std::vector<int> shown;
    for (const int row : rows)
        if (model_->indexOfRow(row).isValid())
            shown.push_back(row);
    // The sums lose the old values before the change and gain the new ones after it. For example,
    // a value going from 10 to 15 takes a sum of 100 to 90 and then to 105, without a full pass.
    presentation_.addToSums(shown, -1);
    change();
    presentation_.addToSums(shown, 1);
    model_->rowsChanged(rows);
    refreshFooter();
}

std::vector<int> GridView::rowsOf(const QItemSelection& selection) const
{
    // By position within each parent, so that the rows come in grid order.
    std::vector<std::pair<int, int>> positions;
    for (const QItemSelectionRange& range : selection)
        for (int position = range.top(); position <= range.bottom(); ++position)
            if (const int row = model_->rowAt(model_->index(position, 0, range.parent())); row >= 0)
                positions.emplace_back(position, row);
    // Pairs sort by position first. When a row's cells fall into several ranges, its copies become
    // neighbours: two ranges over columns 0–2 and 3–5 of position 4 give the pair (4, r) twice,
    // and the loop below keeps one.
    std::sort(positions.begin(), positions.end());
    std::vector<int> rows;
    rows.reserve(positions.size());
    for (const auto& [position, row] : positions)
        if (rows.empty() || rows.back() != row)
            rows.push_back(row);
    return rows;
}

void GridView::setScope(std::optional<std::vector<int>> rows)
{
    recompute([&] { presentation_.setScope(std::move(rows)); });
}

const db::Value& GridView::value(int row, const QString& key) const
{
    return presentation_.data().value(row, key);
}

void GridView::setMultiSelect(bool on)
{
    // Only these two modes are used: one row at a time, or extended selection with Shift and Ctrl.
    tree_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void GridView::setCellStyleProvider(CellStyleProvider provider)
{
    if (!provider) {
        model_->setCellStyleProvider({});
        return;
    }
    // The provider sees column keys instead of indices; the wrapper looks each key up in
    // presentation_ on every call.
    model_->setCellStyleProvider([this, provider = std::move(provider)](int row, int column) {
        return provider(row, presentation_.column(column).key);
    });
}

int GridView::focusedRow() const
{
    // A negative value when no index is current, or when the current index is not a data row, such
    // as a group row.
    return model_->rowAt(tree_->currentIndex());
}

bool GridView::setFocusedRow(int row)
{
    const std::vector<int> shown = displayedColumns();
    // Keeps the column of the current cell; with none, it uses the first shown column, and 0 when
    // no column is shown.
    const int column = tree_->currentIndex().isValid() ? tree_->currentIndex().column() : (shown.empty() ? 0 : shown.front());
    const QModelIndex index = model_->indexOfRow(row, column);
    // False when the row is not shown in the model, for example filtered out or out of scope.
    if (!index.isValid())
        return false;
    // Every group above the row is opened first, so that the row can be made current and scrolled
    // to.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree_->setExpanded(parent, true);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
    return true;
}

std::vector<int> GridView::selectedRows() const
{
    // The rows are read from the selection's ranges (the view selects whole rows): asking the
    // selection model for its selected rows costs the square of their number.
    std::unordered_set<int> selected;
    for (const QItemSelectionRange& range : tree_->selectionModel()->selection())
        for (int position = range.top(); position <= range.bottom(); ++position)
            if (const int row = model_->rowAt(model_->index(position, 0, range.parent())); row >= 0)
                selected.insert(row);
    std::vector<int> rows;
    // The result follows displayedRows, so it comes in grid order whatever the order of the
    // selection's ranges.
    for (const int row : presentation_.displayedRows())
        if (selected.contains(row))
            rows.push_back(row);
    return rows;
}

void GridView::selectRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    const int lastColumn = presentation_.columnCount() - 1;
    // Rows without an index are skipped; each row is selected from column 0 to the last
    // presentation column.
    for (const int row : rows)
        if (const QModelIndex index = model_->indexOfRow(row, 0); index.isValid())
            selection.select(index, index.siblingAtColumn(lastColumn));
    tree_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::optional<int> GridView::findRow(const QString& key, const db::Value& value) const
{
    const int column = presentation_.columnIndex(key);
    if (column < 0)
        return std::nullopt;
    // Looks only at displayed rows, in display order, and returns the first match; rows out of
    // scope or filtered out are never found.
    for (const int row : presentation_.displayedRows())
        if (compareValues(presentation_.value(row, column), value) == 0)
            return row;
    return std::nullopt;
}

bool GridView::onCellEdited(int row, int column, const db::Value& value)
{
    // The presentation column maps to the data column by key. False, the edit refused, when the
    // row is negative or the data lacks that key.
    const QString key = presentation_.column(column).key;
    const int dataColumn = data_->columnIndex(key);
    if (row < 0 || dataColumn < 0)
        return false;
    data_->setValue(row, dataColumn, value);
    // The sums are computed anew once the editor has closed; the window hears of it then.
    QMetaObject::invokeMethod(
        this, [this, row, key, value] {
            recompute();
            emit cellEdited(row, key, value);
        },
        Qt::QueuedConnection);
    return true;
}

// ---- sorting and grouping --------------------------------------------------------------

void GridView::onHeaderClicked(int column)
{
    const GridColumn& definition = presentation_.column(column);
    if (!definition.sortable)
        return;
    // The modifiers are read from the application when the click arrives, since the signal carries
    // none.
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    SortKeys sorting = presentation_.sorting();
    const auto found = std::find_if(sorting.begin(), sorting.end(),
                                    [&](const SortKey& sort) { return sameKey(sort.key, definition.key); });
    auto toggle = [](SortKey& sort) {
        sort.direction = sort.direction == SortDirection::Ascending ? SortDirection::Descending : SortDirection::Ascending;
    };
    // Ctrl removes the column from the sort. Shift adds it ascending, or flips its direction when
    // it is already there. A plain click flips the direction when the column is the only sort key,
    // and otherwise sorts by this column alone, ascending. For example, with A ascending and B
    // descending, a plain click on B gives B ascending alone.
    if (modifiers & Qt::ControlModifier) {
        if (found != sorting.end())
            sorting.erase(found);
    } else if (modifiers & Qt::ShiftModifier) {
        if (found != sorting.end())
            toggle(*found);
        else
            sorting.push_back({definition.key, SortDirection::Ascending});
    } else if (found != sorting.end() && sorting.size() == 1) {
        toggle(*found);
    } else {
        sorting = {{definition.key, SortDirection::Ascending}};
    }
    setSorting(std::move(sorting));
}

void GridView::setSorting(SortKeys sorting)
{
    recompute([&] { presentation_.setSorting(std::move(sorting)); });
    // The header is refreshed so that its sort marks follow the new keys.
    model_->refreshHeader();
    emit sortingChanged();
}

void GridView::setServerSideSorting(bool on)
{
    recompute([&] { presentation_.setServerSideSorting(on); });
}

QString GridView::orderByText() const
{
    // Builds text such as "name ASC, total DESC". Keys that are not plain identifiers, or that
    // belong to columns created from a layout, are left out; "total amount" would be skipped
    // because of its space.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    QStringList parts;
    for (const SortKey& sort : presentation_.sorting()) {
        const GridColumn* definition = column(sort.key);
        if (!definition || definition->fromLayout || !identifier.match(definition->key).hasMatch())
            continue;
        parts << definition->key + (sort.direction == SortDirection::Ascending ? QLatin1String(" ASC") : QLatin1String(" DESC"));
    }
    return parts.join(QLatin1String(", "));
}

void GridView::setGrouping(QStringList keys)
{
    recompute([&] { presentation_.setGrouping(std::move(keys)); });
    tree_->setRootIsDecorated(!presentation_.grouping().isEmpty() || model_->hasRowChildren());
}

QString GridView::groupPath(const GroupNode& group) const
{
    QString path;
    // Walks up from the group until it reaches the node whose column is negative, prepending one
    // "column=key" part plus a 0x1F separator per level, so the outermost level comes first. The
    // closing separator means one path starts with another only when the second belongs to an
    // ancestor: "1=a" plus separator is not a prefix of "1=ab" plus separator.
    for (const GroupNode* node = &group; node && node->column >= 0; node = node->parent)
        path.prepend(QString::number(node->column) + QLatin1Char('=') + CellText::linkKey(node->value) + QChar(0x1F));
    return path;
}

const GroupNode* GridView::findGroup(const QString& path) const
{
    // Descends only into the group whose path starts the wanted path, one level at a time; nullptr
    // when no group matches.
    const std::function<const GroupNode*(const GroupNode&)> search = [&](const GroupNode& node) -> const GroupNode* {
        for (const auto& group : node.groups) {
            const QString candidate = groupPath(*group);
            if (candidate == path)
                return group.get();
            if (path.startsWith(candidate))
                return search(*group);
        }
        return nullptr;
    };
    return search(presentation_.root());
}

void GridView::expandAllGroups()
{
    // Every group is recorded at every level, so the next rebuild reopens all of them as well.
    const std::function<void(const GroupNode&)> collect = [&](const GroupNode& node) {
        for (const auto& group : node.groups) {
            expandedGroups_.insert(groupPath(*group));
            collect(*group);
        }
    };
    collect(presentation_.root());
    tree_->expandAll();
}

void GridView::collapseAllGroups()
{
    // Clearing the paths keeps the next rebuild from reopening the groups.
    expandedGroups_.clear();
    tree_->collapseAll();
}

void GridView::restoreGroupRows()
{
    // A group row shows its text across the whole row; groups the user had open stay open.
    const std::function<void(const GroupNode&)> restore = [&](const GroupNode& node) {
        for (const auto& group : node.groups) {
            // Runs after every rebuild in setData and recompute; the recursion visits the groups
            // of every level.
            const QModelIndex index = model_->indexOfGroup(*group);
            tree_->setFirstColumnSpanned(index.row(), index.parent(), true);
            if (expandedGroups_.contains(groupPath(*group)))
                tree_->setExpanded(index, true);
            restore(*group);
        }
    };
    restore(presentation_.root());
}

// ---- filter row, find panel, footer ----------------------------------------------------

void GridView::setFilterText(const QString& key, const QString& text)
{
    // Sets the filter from code. Unlike the textEdited path, the editor still holds the old text,
    // so the text is written into the filter row as well.
    const int column = presentation_.columnIndex(key);
    if (column < 0)
        return;
    recompute([&] { presentation_.setFilterText(column, text); });
    tree_->filterRow().setText(column, text);
    tree_->filterRow().setValid(column, presentation_.isFilterTextValid(column));
    emit filterChanged();
}

QString GridView::filterText(const QString& key) const
{
    const int column = presentation_.columnIndex(key);
    return column < 0 ? QString() : presentation_.filterText(column);
}

void GridView::clearFilter()
{
    recompute([&] { presentation_.clearFilter(); });
    for (int column = 0; column < presentation_.columnCount(); ++column) {
        tree_->filterRow().setText(column, QString());
        tree_->filterRow().setValid(column, true);
    }
    // Blocks the textChanged handler, which would otherwise recompute and emit filterChanged a
    // second time.
    const QSignalBlocker blocker(findPanel_);
    findPanel_->clear();
    emit filterChanged();
}

void GridView::setFilterRowVisible(bool visible)
{
    tree_->setFilterRowVisible(visible);
}

void GridView::setFilterRowHint(const QString& hint)
{
    tree_->filterRow().setHint(hint);
}

void GridView::focusFilterRow(const QString& key)
{
    // An empty key passes -1, and so does a key that names no column.
    tree_->filterRow().focusCell(key.isEmpty() ? -1 : presentation_.columnIndex(key));
}

void GridView::setFindPanelVisible(bool visible)
{
    findPanel_->setVisible(visible);
}

void GridView::setFindPanelHint(const QString& hint)
{
    findPanel_->setPlaceholderText(hint);
}

void GridView::setFindText(const QString& text)
{
    // Not blocked: the find line's textChanged handler does the recompute and emits filterChanged.
    findPanel_->setText(text);
}

void GridView::setFooterVisible(bool visible)
{
    tree_->setFooterVisible(visible);
}

bool GridView::isFooterVisible() const
{
    return tree_->isFooterVisible();
}

std::optional<Money> GridView::footerSum(const QString& key) const
{
    const int column = presentation_.columnIndex(key);
    // nullopt when the key names no column; otherwise presentation_ decides.
    return column < 0 ? std::nullopt : presentation_.footerSum(column);
}

void GridView::refreshFooter()
{
    tree_->footer().refresh();
}

// ---- updates and focus -----------------------------------------------------------------

void GridView::readRowsIfNeeded()
{
    // Filters, the find panel, the grid's own sorting, groups and sums need every row.
    if (data_->canFetchMore() && !presentation_.showsDataInOrder())
        data_->fetchAll();
}

void GridView::recompute(const std::function<void()>& change)
{
    // Focus is read before the model rebuilds, since the rebuild makes the current indexes
    // useless. After it, group spans and open groups come back, then focus and selection, and the
    // footer last, once the sums are new. An empty change just rebuilds.
    const FocusMemo memo = rememberFocus();
    model_->update([&] {
        if (change)
            change();
        readRowsIfNeeded();
    });
    restoreGroupRows();
    restoreFocus(memo);
    refreshFooter();
}

GridView::FocusMemo GridView::rememberFocus() const
{
    // Keeps the data row, the group path when a group row is current, the column, the key value
    // when a key column is set, and the selected rows.
    FocusMemo memo;
    memo.row = focusedRow();
    if (const GroupNode* group = model_->groupAt(tree_->currentIndex()))
        memo.group = groupPath(*group);
    memo.column = tree_->currentIndex().isValid() ? tree_->currentIndex().column() : 0;
    if (memo.row >= 0 && !keyColumn_.isEmpty())
        memo.key = value(memo.row, keyColumn_);
    memo.selected = selectedRows();
    return memo;
}

void GridView::restoreFocus(const FocusMemo& memo)
{
    int row = memo.row;
    // With a key column and a key that is not null, the row is found again by its value; a row no
    // longer shown gives -1.
    if (!keyColumn_.isEmpty() && !db::isNull(memo.key))
        row = findRow(keyColumn_, memo.key).value_or(-1);
    QModelIndex index = row >= 0 ? model_->indexOfRow(row, memo.column) : QModelIndex();
    // A remembered group overrides the row.
    if (const GroupNode* group = memo.group.isEmpty() ? nullptr : findGroup(memo.group))
        index = model_->indexOfGroup(*group, memo.column);
    // A focused row that the change took away hands the focus to the first row shown.
    if (!index.isValid() && memo.row >= 0 && !presentation_.displayedRows().empty())
        index = model_->indexOfRow(presentation_.displayedRows().front(), memo.column);
    if (index.isValid()) {
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            tree_->setExpanded(parent, true);
        // NoUpdate moves the current index without touching the selection, which selectRows
        // restores on its own.
        tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    if (!memo.selected.empty())
        selectRows(memo.selected);
    // Emits focusedRowChanged only when the data row now current differs from the last one
    // reported.
    onCurrentChanged();
}

void GridView::onCurrentChanged()
{
    const int row = focusedRow();
    // A move between the columns of one row, or any change that leaves the same data row current,
    // emits nothing.
    if (row == lastFocusedRow_)
        return;
    lastFocusedRow_ = row;
    emit focusedRowChanged(row);
}

// ---- menus, export, layout -------------------------------------------------------------

std::unique_ptr<QMenu> GridView::headerMenu(int column)
{
    auto menu = buildHeaderMenu(*this, column);
    // Listeners can add or change actions before the menu is shown; the caller owns the menu.
    emit headerMenuAboutToShow(menu.get());
    return menu;
}

GridSnapshot GridView::snapshot(DetailRows details) const
{
    // Prints and exports carry every row, also those not read yet.
    if (data_->canFetchMore())
        const_cast<GridView*>(this)->recompute([this] { data_->fetchAll(); });
    // Columns in display order; groups are open in the snapshot as they are kept in
    // expandedGroups_; detail rows only when asked for.
    SnapshotOptions options;
    options.columns = displayedColumns();
    options.isExpanded = [this](const GroupNode& group) { return expandedGroups_.contains(groupPath(group)); };
    options.withFooter = isFooterVisible();
    if (details == DetailRows::Included)
        options.detailOf = detailSnapshot_;
    return presentation_.snapshot(options);
}

GridLayout GridView::captureLayout() const
{
    // Columns are stored in display order, each with caption, width and whether its section is
    // shown.
    GridLayout layout;
    const QHeaderView* header = tree_->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const GridColumn& definition = presentation_.column(logical);
        layout.columns.push_back({definition.key, definition.caption, definition.width, !header->isSectionHidden(logical)});
    }
    layout.sorting = presentation_.sorting();
    layout.grouping = presentation_.grouping();
    // Only non-empty filter texts are kept, keyed by column key.
    for (int column = 0; column < presentation_.columnCount(); ++column)
        if (!presentation_.filterText(column).isEmpty())
            layout.filterTexts.emplace_back(presentation_.column(column).key, presentation_.filterText(column));
    layout.findText = presentation_.findText();
    return layout;
}

void GridView::applyLayout(const GridLayout& layout, LayoutFilter filter)
{
    // Columns come first, so that sort and group keys naming columns the layout creates can be
    // resolved below.
    applyLayoutColumns(layout.columns);

    // Sort keys of unknown or unsortable columns are dropped, and so are group keys of unknown
    // columns. Each key kept takes the definition's own key.
    SortKeys sorting;
    for (const SortKey& sort : layout.sorting)
        if (const GridColumn* definition = column(sort.key); definition && definition->sortable)
            sorting.push_back({definition->key, sort.direction});
    QStringList grouping;
    for (const QString& key : layout.grouping)
        if (const GridColumn* definition = column(key))
            grouping << definition->key;

    // Sorting, grouping and, with LayoutFilter::With, the filters and find text change in a single
    // recompute. Without it, the current filters stay as they are.
    recompute([&] {
        presentation_.setSorting(sorting);
        presentation_.setGrouping(grouping);
        if (filter == LayoutFilter::With) {
            presentation_.clearFilter();
            for (const auto& [key, text] : layout.filterTexts)
                if (const int index = presentation_.columnIndex(key); index >= 0)
                    presentation_.setFilterText(index, text);
            presentation_.setFindText(layout.findText);
        }
    });
    // The filter row and find line are brought in line only after the recompute, and the find
    // line's handler is blocked so that it does not recompute again.
    if (filter == LayoutFilter::With) {
        for (int column = 0; column < presentation_.columnCount(); ++column) {
            tree_->filterRow().setText(column, presentation_.filterText(column));
            tree_->filterRow().setValid(column, presentation_.isFilterTextValid(column));
        }
        const QSignalBlocker blocker(findPanel_);
        findPanel_->setText(layout.findText);
    }
    tree_->setRootIsDecorated(!grouping.isEmpty() || model_->hasRowChildren());
    model_->refreshHeader();
    emit sortingChanged();
    if (filter == LayoutFilter::With)
        emit filterChanged();
}

void GridView::applyLayoutColumns(const std::vector<GridLayout::Column>& stored)
{
    // Stored columns that the view lacks are created; their values come from the data.
    std::vector<GridColumn> created;
    // Keys already known, or repeated in the stored list, create nothing.
    for (const GridLayout::Column& entry : stored) {
        if (presentation_.columnIndex(entry.key) >= 0
            || std::any_of(created.begin(), created.end(), [&](const GridColumn& c) { return sameKey(c.key, entry.key); }))
            continue;
        // A column with no stored caption shows its key.
        GridColumn column{.key = entry.key, .caption = entry.caption.isEmpty() ? entry.key : entry.caption};
        for (int row = 0; row < data_->rowCount(); ++row)
            if (const db::Value& value = data_->value(row, entry.key); !db::isNull(value)) {
                // The format comes from the first non-null value in the data. When every value is
                // null, the column keeps the default format.
                column.format = CellText::formatFor(value);
                break;
            }
        column.fromLayout = true;
        created.push_back(column);
    }
    if (!created.empty()) {
        // The new columns are added at the end; the first of them has this index, and their
        // sections are sized once the recompute has created them.
        const int first = presentation_.columnCount();
        recompute([&] {
            for (GridColumn& column : created)
                presentation_.addColumn(std::move(column));
        });
        for (int column = first; column < presentation_.columnCount(); ++column)
            tree_->header()->resizeSection(column, defaultWidth(presentation_.column(column), fontMetrics()));
        tree_->filterRow().setColumns(presentation_.columns(), [this](int column) {
            return valueList_ ? valueList_(presentation_.column(column).key) : presentation_.distinctTexts(column);
        });
    }

    // The stored order; a column the file lacks stays behind the column it followed.
    QHeaderView* header = tree_->header();
    // Known stored keys in stored order, each index once.
    std::vector<int> order;
    for (const GridLayout::Column& entry : stored)
        if (const int index = presentation_.columnIndex(entry.key); index >= 0 && std::find(order.begin(), order.end(), index) == order.end())
            order.push_back(index);
    // Columns missing from the stored order are placed right after the column they follow in the
    // current display. For example, display A B X C with stored C A B: A sets previous to 1, B to
    // 2, X goes in at 3, and the result is C A B X. A missing column at the very front goes to
    // position 0.
    int previous = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const auto placed = std::find(order.begin(), order.end(), logical);
        if (placed != order.end()) {
            previous = static_cast<int>(placed - order.begin());
            continue;
        }
        // previous moves on, so that several missing columns in a row keep their own order.
        order.insert(order.begin() + previous + 1, logical);
        ++previous;
    }
    // Filling positions from the left leaves the sections placed earlier where they are.
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual)
        header->moveSection(header->visualIndex(order[static_cast<std::size_t>(visual)]), visual);

    // Widths, and the visibility of the columns the user may show and hide.
    for (const GridLayout::Column& entry : stored) {
        const int index = presentation_.columnIndex(entry.key);
        if (index < 0)
            continue;
        // A stored width of 0 or less leaves the current width.
        if (entry.width > 0) {
            presentation_.column(index).width = entry.width;
            header->resizeSection(index, entry.width);
        }
        // Only offered columns take the stored visibility; the others keep theirs.
        if (presentation_.column(index).offered)
            setColumnShown(index, entry.visible);
    }
}

}  // namespace platform::grid
