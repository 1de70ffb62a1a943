#pragma once

#include "books/tablecopy/TableColumns.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// A copy the copier refuses: the layouts do not match, or a value does not fit its target
// column. `message()` says why in German, naming table, column and, for a value, its row.
class TableCopyError : public std::runtime_error {
public:
    explicit TableCopyError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class CopyMode { Replace, Add };

// Copies one table of a fixed list (copyableTables) from one attachment into another, in the
// transaction the caller holds on the target:
//
//     TransactionGuard transaction(target);
//     TableCopier copier(source, target, "Buchung");
//     copier.copy(CopyMode::Add);          // throws TableCopyError or DbError; nothing committed
//     transaction.commit();
//
// Columns are matched by name; the target's catalogue and the fixed list give every identifier.
// The layout is checked before any row is written: each source column must exist in the target
// with the same kind of value, and each target column that must hold a value and has no default
// must be fed. Rows go in the source's stored order; a NULL leaves the target's default. A value
// that does not fit (text length, decimals, range) refuses with its table, column and row. At the
// end each key generator of the table is raised to the highest key.
class TableCopier {
public:
    // Rows done and rows in all, after each row.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    TableCopier(platform::db::Connection& source, platform::db::Connection& target, QString table);

    // Throws TableCopyError when the layouts do not match; copy() checks it first too.
    void checkLayout();
    // Returns the number of rows copied.
    std::int64_t copy(CopyMode mode, const Progress& progress = {});
    std::int64_t countSourceRows();

private:
    void loadLayout();
    QString insertSql(const std::vector<bool>& shape, const QStringList& parameterNames) const;
    void checkFits(const platform::db::Value& value, const TableColumn& column, std::int64_t row) const;

    platform::db::Connection& source_;
    platform::db::Connection& target_;
    QString table_;
    std::vector<TableColumn> sourceColumns_;
    std::vector<TableColumn> targetColumns_;
    std::vector<const TableColumn*> fed_;  // target columns in the order of sourceColumns_
};

}  // namespace books
