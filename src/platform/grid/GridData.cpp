#include "platform/grid/GridData.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <limits>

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
    for (int i = 0; i < names_.size(); ++i)
        index_.insert(names_[i].toUpper(), i);
}

std::shared_ptr<GridData> GridData::fromStatement(db::Statement& statement)
{
    statement.execute();
    QStringList names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names << statement.columnName(i);
    auto data = std::make_shared<GridData>(names);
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
    data->source_ = std::move(statement);
    data->fetchMore(rows);
    return data;
}

bool GridData::readRow()
{
    try {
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
    while (source_ && read < rows && readRow())
        ++read;
    return read;
}

void GridData::fetchAll()
{
    fetchMore(std::numeric_limits<int>::max());
}

int GridData::columnIndex(const QString& name) const
{
    return index_.value(name.toUpper(), -1);
}

const db::Value& GridData::value(int row, int column) const
{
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
    values.resize(names_.size());
    for (auto& value : values)
        cells_.push_back(std::move(value));
    ++rows_;
}

void GridData::setValue(int row, int column, db::Value value)
{
    cells_[static_cast<std::size_t>(row) * names_.size() + static_cast<std::size_t>(column)] = std::move(value);
}

}  // namespace platform::grid
