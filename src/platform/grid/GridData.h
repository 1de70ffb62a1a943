#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Statement;
}

namespace platform::grid {

// The rows behind a grid: named columns and their values, read from a statement in one pass
// or appended by code (views that code fills cell by cell). Column names are found without
// regard to case.
//
// A long list reads on demand instead: `fromStatementOnDemand` reads its first rows and keeps
// the statement open; `fetchMore` reads the next ones when a view needs them, and the statement
// is closed once read to the end (or when the data goes).
//
//     auto journal = GridData::fromStatementOnDemand(std::make_unique<Statement>(connection, sql), 1000);
//     journal->rowCount();      // 1000 of 100,000
//     journal->fetchMore(1000); // 2000
//     journal->fetchAll();      // 100,000; canFetchMore() is false
class GridData {
public:
    explicit GridData(QStringList columnNames = {});

    // Runs the statement (its parameters set by the caller) and reads every row. A caller that
    // knows about how many rows come passes `expectedRows`: a long read then fills its cells in
    // place instead of copying them each time they outgrow their room.
    static std::shared_ptr<GridData> fromStatement(db::Statement& statement, int expectedRows = 0);
    // Runs the statement and reads its first `rows` rows; the rest stay to be fetched.
    static std::shared_ptr<GridData> fromStatementOnDemand(std::unique_ptr<db::Statement> statement, int rows);
    GridData(const GridData&) = delete;
    GridData& operator=(const GridData&) = delete;
    ~GridData();

    // Rows of the statement are still unread.
    bool canFetchMore() const { return static_cast<bool>(source_); }
    // Reads up to `rows` more rows of the statement; returns how many came. A database error
    // closes the statement and is thrown.
    int fetchMore(int rows);
    void fetchAll();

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
    // The whole number in a cell as a sort key: NULL (or no number) before every number, as the
    // database sorts it.
    std::int64_t sortNumber(int row, int column) const;
    // Puts the rows read so far in the order `less` gives (a stable sort over row numbers).
    // Sorting here spares the database an ORDER BY that would sort whole wide records.
    void sortRows(const std::function<bool(int, int)>& less);

private:
    // Reads one row of `source_` into the cells; false (and the statement dropped) after the last.
    bool readRow();

    QStringList names_;
    QHash<QString, int> index_;
    std::vector<db::Value> cells_;
    int rows_ = 0;
    std::unique_ptr<db::Statement> source_;
};

}  // namespace platform::grid
