#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::db {
class Statement;
}

namespace platform::grid {

// The rows behind a grid: named columns and their values, read from a statement in one pass
// or appended by code (views that code fills cell by cell). Column names are found without
// regard to case.
class GridData {
public:
    explicit GridData(QStringList columnNames = {});

    // Runs the statement (its parameters set by the caller) and reads every row.
    static std::shared_ptr<GridData> fromStatement(db::Statement& statement);

    const QStringList& columnNames() const { return names_; }
    int columnCount() const { return static_cast<int>(names_.size()); }
    int rowCount() const { return rows_; }
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;

    const db::Value& value(int row, int column) const;
    // The value of a named column, NULL when the data has no such column.
    const db::Value& value(int row, const QString& name) const;

    void reserve(int rows);
    // A row with one value per column (missing values are NULL, extra values are dropped).
    void appendRow(std::vector<db::Value> values);
    void setValue(int row, int column, db::Value value);

private:
    QStringList names_;
    QHash<QString, int> index_;
    std::vector<db::Value> cells_;
    int rows_ = 0;
};

}  // namespace platform::grid
