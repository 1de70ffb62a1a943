/*
 * Stores a grid's values row by row in one vector, so cell (r, c) sits at r * columnCount + c, and
 * maps upper-cased column names to their indexes. Rows come from a statement read at once, from a
 * kept statement that `fetchMore` reads in batches until it ends or fails, or from `appendRow`.
 * `sortRows` reorders the rows in place.
 */
#include "platform/grid/GridData.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace platform::grid {
namespace {

const db::Value& nullValue()
{
    static const db::Value null;
    return null;
}

}  // namespace

GridData::GridData(QStringList columnNames) : names_(std::move(columnNames))
{
    // Keys are upper-cased and `columnIndex` upper-cases too, so names match without regard to
    // case; with duplicate names the later index wins.
    for (int i = 0; i < names_.size(); ++i)
        index_.insert(names_[i].toUpper(), i);
}

std::shared_ptr<GridData> GridData::fromStatement(db::Statement& statement, int expectedRows)
{
    statement.execute();
    QStringList names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names << statement.columnName(i);
    auto data = std::make_shared<GridData>(names);
    // A negative estimate reserves nothing.
    data->reserve(std::max(expectedRows, 0));
    const int columns = data->columnCount();
    while (statement.next()) {
        for (int i = 0; i < columns; ++i)
            data->cells_.push_back(statement.value(i));
        ++data->rows_;
    }
    return data;
}

GridData::~GridData() = default;

std::shared_ptr<GridData> GridData::fromStatementOnDemand(std::unique_ptr<db::Statement> statement, int rows)
{
    statement->execute();
    QStringList names;
    for (int i = 0; i < statement->columnCount(); ++i)
        names << statement->columnName(i);
    auto data = std::make_shared<GridData>(names);
    // The statement is stored before `fetchMore`, which reads only while `source_` is set.
    data->source_ = std::move(statement);
    data->fetchMore(rows);
    return data;
}

bool GridData::readRow()
{
    try {
        // Dropping the statement at the end makes `canFetchMore` false.
        if (!source_->next()) {
            source_.reset();
            return false;
        }
        const int columns = columnCount();
        for (int i = 0; i < columns; ++i)
            cells_.push_back(source_->value(i));
    } catch (const db::DbError&) {
        // The rows read so far stay; nothing more is asked of a broken statement.
        cells_.resize(static_cast<std::size_t>(rows_) * names_.size());
        source_.reset();
        throw;
    }
    ++rows_;
    return true;
}

int GridData::fetchMore(int rows)
{
    int read = 0;
    // Stops at the limit, at the statement's end, or at once when no statement is held; an error
    // thrown by `readRow` passes through.
    while (source_ && read < rows && readRow())
        ++read;
    return read;
}

void GridData::fetchAll()
{
    // A limit of the largest int reads until the statement ends.
    fetchMore(std::numeric_limits<int>::max());
}

int GridData::columnIndex(const QString& name) const
{
    return index_.value(name.toUpper(), -1);
}

const db::Value& GridData::value(int row, int column) const
{
    // There is no bounds check: row and column must be in range.
    return cells_[static_cast<std::size_t>(row) * names_.size() + static_cast<std::size_t>(column)];
}

const db::Value& GridData::value(int row, const QString& name) const
{
    const int column = columnIndex(name);
    return column < 0 ? nullValue() : value(row, column);
}

void GridData::reserve(int rows)
{
    cells_.reserve(static_cast<std::size_t>(rows) * names_.size());
}

void GridData::appendRow(std::vector<db::Value> values)
{
    // Pads with NULL values or drops the extras, so every row is exactly one column count wide.
    values.resize(names_.size());
    for (auto& value : values)
        cells_.push_back(std::move(value));
    ++rows_;
}

void GridData::setValue(int row, int column, db::Value value)
{
    cells_[static_cast<std::size_t>(row) * names_.size() + static_cast<std::size_t>(column)] = std::move(value);
}

std::int64_t GridData::sortNumber(int row, int column) const
{
    const auto* number = std::get_if<std::int64_t>(&value(row, column));
    // The smallest int64 puts NULL and cells without a whole number before every number.
    return number ? *number : std::numeric_limits<std::int64_t>::min();
}

void GridData::sortRows(const std::function<bool(int, int)>& less)
{
    // After the sort, order[i] is the old row that goes to position i.
    std::vector<int> order(static_cast<std::size_t>(rows_));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    // Row i becomes the old row order[i]: each cycle of the permutation is walked once, with
    // one row held aside, so no second copy of the cells is made.
    const std::size_t width = names_.size();
    const auto row = [this, width](int r) { return cells_.begin() + static_cast<std::ptrdiff_t>(r * width); };
    std::vector<bool> placed(order.size());
    std::vector<db::Value> held(width);
    // With order {2, 0, 1}, row 0 is held, old row 2 moves to 0, old row 1 moves to 2, and the
    // held row lands in 1, so one cycle places all three.
    for (int start = 0; start < rows_; ++start) {
        // Rows placed by an earlier cycle and rows that keep their place are skipped.
        if (placed[static_cast<std::size_t>(start)] || order[static_cast<std::size_t>(start)] == start)
            continue;
        std::move(row(start), row(start) + static_cast<std::ptrdiff_t>(width), held.begin());
        int target = start;
        for (int from = order[static_cast<std::size_t>(target)]; from != start; from = order[static_cast<std::size_t>(target)]) {
            std::move(row(from), row(from) + static_cast<std::ptrdiff_t>(width), row(target));
            placed[static_cast<std::size_t>(target)] = true;
            target = from;
        }
        std::move(held.begin(), held.end(), row(target));
        placed[static_cast<std::size_t>(target)] = true;
    }
}

}  // namespace platform::grid
