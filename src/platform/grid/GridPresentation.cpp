/*
 * Turns shared `GridData` into what a grid shows: the chosen rows filtered, sorted, grouped into a
 * `GroupNode` tree, and the footer sums. Columns are defined by key, and `mapColumns` resolves
 * each key to a data column; an unknown key reads as a null value. Per-column filter texts and
 * parsed conditions are kept alongside `columns_`. Setters only store their state, and nothing
 * takes effect until `refresh` runs the pipeline scope → filter → sort → groups → sums. `snapshot`
 * walks the resulting tree for output.
 */
#include "platform/grid/GridPresentation.h"

#include "platform/grid/CellText.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace platform::grid {
namespace {

// One key of the sort. `textKeys` holds collation keys by position in the rows being sorted, and
// stays empty when no row holds text in that column.
struct SortLevel {
    int dataColumn = -1;
    bool descending = false;
    std::vector<QCollatorSortKey> textKeys;  // by position, for text columns
};

// The value returned for a column whose key the data lacks; it is static, so the reference stays
// valid.
const db::Value& nullValue()
{
    static const db::Value null;
    return null;
}

}  // namespace

GridPresentation::GridPresentation()
    : data_(std::make_shared<GridData>()), root_(std::make_unique<GroupNode>())
{
}

// The data is shared with `other`, but the copy starts with an empty tree and no displayed rows
// until its own `refresh`.
GridPresentation::GridPresentation(const GridPresentation& other)
    : data_(other.data_),
      columns_(other.columns_),
      scope_(other.scope_),
      filterTexts_(other.filterTexts_),
      conditions_(other.conditions_),
      findText_(other.findText_),
      sorting_(other.sorting_),
      serverSideSorting_(other.serverSideSorting_),
      grouping_(other.grouping_),
      root_(std::make_unique<GroupNode>())
{
    mapColumns();
}

GridPresentation::~GridPresentation() = default;

void GridPresentation::setData(std::shared_ptr<const GridData> data)
{
    // `data_` is never null: a null argument becomes empty data.
    data_ = data ? std::move(data) : std::make_shared<GridData>();
    mapColumns();
}

void GridPresentation::setColumns(std::vector<GridColumn> columns)
{
    columns_ = std::move(columns);
    // Filter texts and conditions are reset to one empty entry per column, so they index in step
    // with `columns_`.
    filterTexts_.assign(columns_.size(), QString());
    conditions_.assign(columns_.size(), FilterCondition());
    mapColumns();
}

int GridPresentation::addColumn(GridColumn column)
{
    columns_.push_back(std::move(column));
    // The new column's filter entries are appended so that the three vectors stay the same length.
    filterTexts_.emplace_back();
    conditions_.emplace_back();
    mapColumns();
    return columnCount() - 1;
}

int GridPresentation::columnIndex(const QString& key) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (sameKey(columns_[static_cast<std::size_t>(i)].key, key))
            return i;
    return -1;
}

// This must run after any change to data or columns. It also clears the footer sums, which stay
// empty until `refresh`.
void GridPresentation::mapColumns()
{
    dataColumns_.clear();
    for (const GridColumn& column : columns_)
        dataColumns_.push_back(data_->columnIndex(column.key));
    footerSums_.assign(columns_.size(), std::nullopt);
}

void GridPresentation::setScope(std::optional<std::vector<int>> rows)
{
    scope_ = std::move(rows);
}

void GridPresentation::setFilterText(int column, const QString& text)
{
    const auto index = static_cast<std::size_t>(column);
    // The text is kept even when it does not parse, so the filter row can show it. Only valid
    // conditions filter rows.
    filterTexts_[index] = text;
    conditions_[index] = FilterCondition::parse(text, columns_[index].format);
}

bool GridPresentation::isFilterTextValid(int column) const
{
    return conditions_[static_cast<std::size_t>(column)].isValid();
}

bool GridPresentation::hasFilter() const
{
    // Counts as filtered only when the find text parses to a query or some condition is both
    // non-empty and valid.
    return !FindQuery::parse(findText_).isEmpty()
        || std::any_of(conditions_.begin(), conditions_.end(),
                       [](const FilterCondition& c) { return !c.isEmpty() && c.isValid(); });
}

void GridPresentation::clearFilter()
{
    // Goes through `setFilterText` so the conditions are reparsed as empty, not just the texts
    // cleared.
    for (int i = 0; i < columnCount(); ++i)
        setFilterText(i, QString());
    findText_.clear();
}

void GridPresentation::setFindText(const QString& text)
{
    findText_ = text;
}

void GridPresentation::setSorting(SortKeys sorting)
{
    sorting_ = std::move(sorting);
}

void GridPresentation::setGrouping(QStringList keys)
{
    grouping_ = std::move(keys);
}

const db::Value& GridPresentation::value(int row, int column) const
{
    const int dataColumn = dataColumns_[static_cast<std::size_t>(column)];
    return dataColumn < 0 ? nullValue() : data_->value(row, dataColumn);
}

QString GridPresentation::displayText(int row, int column) const
{
    return CellText::display(value(row, column), this->column(column));
}

// Only when this holds does the order of the data equal the shown order. Appended rows then need
// no filtering, sorting, regrouping or sum update, which is what `GridModel::appendRows` relies
// on.
bool GridPresentation::showsDataInOrder() const
{
    return !scope_ && !hasFilter() && grouping_.isEmpty() && (sorting_.empty() || serverSideSorting_)
        && std::none_of(columns_.begin(), columns_.end(), [](const GridColumn& c) { return c.footerSum; });
}

// The sums are computed last, because they read `displayedRows_`.
void GridPresentation::refresh()
{
    std::vector<int> rows = filteredRows();
    sortRows(rows);
    buildGroups(rows);
    displayedRows_ = std::move(rows);
    refreshSums();
}

void GridPresentation::refreshSums()
{
    footerSums_.assign(columns_.size(), std::nullopt);
    // With no rows shown, every sum stays empty, so `footerText` gives empty text rather than
    // zero.
    if (displayedRows_.empty())
        return;
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).footerSum)
            footerSums_[static_cast<std::size_t>(i)] = sumOf(displayedRows_, i);
}

// Changes only the sums that already exist. A sum of 100 with rows adding up to 30 and `sign` -1
// becomes 70.
void GridPresentation::addToSums(const std::vector<int>& rows, int sign)
{
    for (std::size_t i = 0; i < footerSums_.size(); ++i)
        if (std::optional<Money>& sum = footerSums_[i])
            *sum += sumOf(rows, static_cast<int>(i)) * sign;
}

std::vector<int> GridPresentation::scopeRows() const
{
    // A scope gives the candidate rows in its own order; without one, all data rows are candidates
    // in data order.
    if (scope_)
        return *scope_;
    std::vector<int> rows(static_cast<std::size_t>(data_->rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

// Each candidate must meet every valid non-empty condition and, when there is a find query, match
// the text of its visible cells.
std::vector<int> GridPresentation::filteredRows() const
{
    std::vector<int> candidates = scopeRows();

    std::vector<int> active;
    for (int i = 0; i < columnCount(); ++i) {
        const FilterCondition& condition = conditions_[static_cast<std::size_t>(i)];
        if (!condition.isEmpty() && condition.isValid())
            active.push_back(i);
    }
    const FindQuery find = FindQuery::parse(findText_);
    // Without any active condition or find query, the scope comes back unfiltered.
    if (active.empty() && find.isEmpty())
        return candidates;

    std::vector<int> shown;
    shown.reserve(candidates.size());
    for (const int row : candidates) {
        const bool passes = std::all_of(active.begin(), active.end(), [&](int column) {
            return conditions_[static_cast<std::size_t>(column)].matches(value(row, column), this->column(column));
        });
        if (!passes)
            continue;
        if (!find.isEmpty()) {
            // Built from each visible cell's display text followed by a newline, so the find query
            // never sees hidden columns.
            QString rowText;
            for (int column = 0; column < columnCount(); ++column)
                if (this->column(column).visible)
                    rowText += displayText(row, column) + QLatin1Char('\n');
            if (!find.matches(rowText))
                continue;
        }
        shown.push_back(row);
    }
    return shown;
}

// Group keys come first, so equal group values end up next to each other, which `buildGroups`
// needs. Keys whose column or data column cannot be found are skipped.
void GridPresentation::sortRows(std::vector<int>& rows) const
{
    std::vector<SortLevel> levels;
    auto addSpec = [&](const QString& key, bool descending) {
        const int column = columnIndex(key);
        if (column >= 0 && dataColumns_[static_cast<std::size_t>(column)] >= 0)
            levels.push_back({dataColumns_[static_cast<std::size_t>(column)], descending, {}});
    };
    auto directionOf = [&](const QString& key) {
        for (const SortKey& sort : sorting_)
            if (sameKey(sort.key, key))
                return sort.direction == SortDirection::Descending;
        return false;
    };
    // A group key sorts descending only when the same key is also in `sorting_` as descending.
    // With grouping ["Konto"] and sorting [Datum descending, Konto descending], the levels are
    // Konto descending, then Datum descending.
    for (const QString& key : grouping_)
        addSpec(key, directionOf(key));
    // With server-side sorting, only the group levels sort here, and the stable sort keeps the
    // server's order inside each group.
    if (!serverSideSorting_)
        for (const SortKey& sort : sorting_)
            if (!grouping_.contains(sort.key, Qt::CaseInsensitive))
                addSpec(sort.key, sort.direction == SortDirection::Descending);
    if (levels.empty())
        return;

    // Text is compared with Swiss German collation, ignoring case.
    QCollator collator(QLocale(QLocale::German, QLocale::Switzerland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (SortLevel& level : levels) {
        // Collation keys are made once per row and level, rather than inside each comparison.
        const bool hasText = std::any_of(rows.begin(), rows.end(), [&](int row) {
            return std::holds_alternative<QString>(data_->value(row, level.dataColumn));
        });
        if (!hasText)
            continue;
        level.textKeys.reserve(rows.size());
        for (const int row : rows) {
            const auto* text = std::get_if<QString>(&data_->value(row, level.dataColumn));
            // Non-text values get the key of an empty string, so positions line up with `rows`.
            // The comparison uses keys only when both sides are text.
            level.textKeys.push_back(collator.sortKey(text ? *text : QString()));
        }
    }

    std::vector<std::size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // Positions are sorted rather than rows so that `textKeys` can be indexed by position. Being
    // stable, the sort keeps the prior order of equal rows.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        for (const SortLevel& level : levels) {
            const db::Value& left = data_->value(rows[a], level.dataColumn);
            const db::Value& right = data_->value(rows[b], level.dataColumn);
            const int order = !level.textKeys.empty() && std::holds_alternative<QString>(left)
                    && std::holds_alternative<QString>(right)
                ? level.textKeys[a].compare(level.textKeys[b])
                : compareValues(left, right);
            if (order != 0)
                return level.descending ? order > 0 : order < 0;
        }
        return false;
    });
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t position : positions)
        sorted.push_back(rows[position]);
    rows = std::move(sorted);
}

void GridPresentation::buildGroups(const std::vector<int>& rows)
{
    root_ = std::make_unique<GroupNode>();
    // The root counts every shown row, even when they are split into groups below it.
    root_->rowCount = static_cast<int>(rows.size());
    std::vector<int> groupColumns;
    for (const QString& key : grouping_)
        if (const int column = columnIndex(key); column >= 0)
            groupColumns.push_back(column);

    // Splits the sorted rows [begin, end) of `node` by the group column of `level`.
    std::function<void(GroupNode&, std::size_t, std::size_t, std::size_t)> split =
        [&](GroupNode& node, std::size_t begin, std::size_t end, std::size_t level) {
            // The deepest level holds the rows themselves, so a node gets either `groups` or
            // `rows`, never both.
            if (level == groupColumns.size()) {
                node.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                 rows.begin() + static_cast<std::ptrdiff_t>(end));
                return;
            }
            const int column = groupColumns[level];
            std::size_t start = begin;
            while (start < end) {
                const db::Value& groupValue = value(rows[start], column);
                std::size_t stop = start + 1;
                // A group is a run of equal values. This relies on the rows being sorted by this
                // column, so values 1000, 1000, 2000 give two groups with 2 and 1 rows.
                while (stop < end && compareValues(value(rows[stop], column), groupValue) == 0)
                    ++stop;
                auto child = std::make_unique<GroupNode>();
                child->parent = &node;
                child->indexInParent = static_cast<int>(node.groups.size());
                child->column = column;
                child->value = groupValue;
                child->rowCount = static_cast<int>(stop - start);
                // The group's own rows are copied so that its text can carry sums over just that
                // group.
                const std::vector<int> groupRows(rows.begin() + static_cast<std::ptrdiff_t>(start),
                                                 rows.begin() + static_cast<std::ptrdiff_t>(stop));
                child->text = groupText(*child, groupRows);
                split(*child, start, stop, level + 1);
                node.groups.push_back(std::move(child));
                start = stop;
            }
        };
    split(*root_, 0, rows.size(), 0);
}

// Values that `CellText::exactAmount` does not give an amount for add nothing, so an empty list
// gives a default `Money`.
Money GridPresentation::sumOf(const std::vector<int>& rows, int column) const
{
    Money sum;
    for (const int row : rows)
        if (const auto amount = CellText::exactAmount(value(row, column)))
            sum += *amount;
    return sum;
}

// The text is "caption: value", followed in parentheses by each visible footer-sum or group-sum
// column as "caption: sum", with entries separated by "; ".
QString GridPresentation::groupText(const GroupNode& node, const std::vector<int>& rows) const
{
    const GridColumn& grouped = column(node.column);
    QString text = grouped.caption + QLatin1String(": ") + CellText::display(node.value, grouped);
    QStringList sums;
    for (int i = 0; i < columnCount(); ++i) {
        const GridColumn& summed = column(i);
        // Hidden columns add no sums to the group text, even when they sum in the footer.
        if ((summed.footerSum || summed.groupSum) && summed.visible)
            sums << summed.caption + QLatin1String(": ") + CellText::display(sumOf(rows, i), summed);
    }
    if (!sums.isEmpty())
        text += QLatin1String("  (") + sums.join(QLatin1String("; ")) + QLatin1Char(')');
    return text;
}

std::optional<Money> GridPresentation::footerSum(int column) const
{
    return footerSums_[static_cast<std::size_t>(column)];
}

QString GridPresentation::footerText(int column) const
{
    const auto sum = footerSum(column);
    return sum ? CellText::display(*sum, this->column(column)) : QString();
}

// Gives the display texts of the column, each once, ordered by value rather than by text. Empty
// texts are left out.
QStringList GridPresentation::distinctTexts(int column) const
{
    QSet<QString> seen;
    std::vector<std::pair<const db::Value*, QString>> values;
    // Reads the scope rows rather than the filtered ones, so the choices ignore filters that are
    // already set.
    for (const int row : scopeRows()) {
        QString text = displayText(row, column);
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        values.emplace_back(&value(row, column), std::move(text));
    }
    // For rows sharing a text, the first row's value decides where that text sorts.
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return compareValues(*a.first, *b.first) < 0; });
    QStringList texts;
    for (auto& entry : values)
        texts << entry.second;
    return texts;
}

// Columns appear in the order of `options.columns`, and rows follow the current group tree.
GridSnapshot GridPresentation::snapshot(const SnapshotOptions& options) const
{
    GridSnapshot snapshot;
    for (const int index : options.columns)
        snapshot.columns.push_back({column(index).caption, column(index).format, column(index).width});
    appendSnapshotRows(*root_, 0, options, snapshot);
    const bool anySum = std::any_of(options.columns.begin(), options.columns.end(),
                                    [&](int index) { return column(index).footerSum; });
    // A footer row is added only when asked for and when a chosen column has a footer sum; columns
    // without one get empty cells.
    if (options.withFooter && anySum) {
        GridSnapshot::Row footer{GridSnapshot::RowKind::Footer, 0, {}, nullptr};
        for (const int index : options.columns)
            footer.cells << footerText(index);
        snapshot.rows.push_back(std::move(footer));
    }
    return snapshot;
}

// Adds a node's groups, or its data rows, depth first. Data rows are indented at the depth of the
// group that holds them.
void GridPresentation::appendSnapshotRows(const GroupNode& node, int level, const SnapshotOptions& options,
                                          GridSnapshot& snapshot) const
{
    for (const auto& group : node.groups) {
        snapshot.rows.push_back({GridSnapshot::RowKind::Group, level, {group->text}, nullptr});
        // A collapsed group keeps its own row but drops everything under it. Without `isExpanded`,
        // all groups count as expanded.
        if (!options.isExpanded || options.isExpanded(*group))
            appendSnapshotRows(*group, level + 1, options, snapshot);
    }
    for (const int row : node.rows) {
        GridSnapshot::Row line{GridSnapshot::RowKind::Data, level, {}, nullptr};
        for (const int index : options.columns)
            line.cells << displayText(row, index);
        if (options.detailOf)
            line.detail = options.detailOf(row);
        snapshot.rows.push_back(std::move(line));
    }
}

}  // namespace platform::grid
