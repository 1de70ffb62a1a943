#include "platform/grid/GridData.h"

#include "platform/db/Statement.h"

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
