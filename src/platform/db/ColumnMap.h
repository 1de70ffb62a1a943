#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform::db {

// Binds the columns of one table to the fields of a row struct, so that one list in the code
// gives the SELECT, INSERT and UPDATE statements and both directions of the mapping. Column names
// come only from these lists, never from input.
//
// Reading keeps a field's default when its column holds NULL, so a row struct that starts from
// the creation defaults never picks up a stale value; an optional field reads NULL as empty. An
// insert that names only the columns a row sets is SetColumnsInserter's.
template <typename Row>
class ColumnMap {
public:
    struct Column {
        QString name;
        std::function<void(const Statement&, int, Row&)> read;
        std::function<Value(const Row&)> write;
        std::function<bool(const Row&)> isSet;
    };

    template <typename Field>
    ColumnMap& add(const char* name, Field Row::*member)
    {
        return addAccess(QString::fromLatin1(name), [member](Row& row) -> Field& { return row.*member; });
    }

    // A field that is not a plain member (an element of an array).
    template <typename Access>
    ColumnMap& addAccess(QString name, Access access)
    {
        columns_.push_back({std::move(name),
                            [access](const Statement& statement, int index, Row& row) {
                                readInto(statement, index, access(row));
                            },
                            [access](const Row& row) { return toValue(access(const_cast<Row&>(row))); },
                            [access](const Row& row) { return isSetField(access(const_cast<Row&>(row))); }});
        return *this;
    }

    // A column of another map of the same row (a map that extends a shared list).
    ColumnMap& addColumn(Column column)
    {
        columns_.push_back(std::move(column));
        return *this;
    }

    // The columns of another row's map, for a row that holds that row in `member`: a row type
    // that adds columns to another keeps one list of the shared ones.
    template <typename Inner>
    ColumnMap& addNested(const ColumnMap<Inner>& inner, Inner Row::*member)
    {
        for (const auto& column : inner.columns())
            columns_.push_back({column.name,
                                [read = column.read, member](const Statement& statement, int index, Row& row) {
                                    read(statement, index, row.*member);
                                },
                                [write = column.write, member](const Row& row) { return write(row.*member); },
                                [isSet = column.isSet, member](const Row& row) { return isSet(row.*member); }});
        return *this;
    }

    // The named columns of this map, in this map's order: a read that needs only some of them.
    ColumnMap only(const QStringList& names) const
    {
        ColumnMap subset;
        for (const Column& column : columns_)
            if (names.contains(column.name))
                subset.columns_.push_back(column);
        return subset;
    }

    const std::vector<Column>& columns() const { return columns_; }

    QStringList columnNames() const { return names(columns_); }

    QString selectList() const { return names(columns_).join(QStringLiteral(", ")); }

    QString insertSql(const QString& table) const { return insertSql(QStringLiteral("insert"), table, columns_); }

    // "update <table> set a = :a, ..." followed by `whereClause` (may be empty).
    QString updateSql(const QString& table, const QString& whereClause = {}) const
    {
        QStringList assignments;
        for (const Column& column : columns_)
            assignments << column.name + QStringLiteral(" = :") + column.name;
        QString sql = QStringLiteral("update %1 set %2").arg(table, assignments.join(QStringLiteral(", ")));
        if (!whereClause.isEmpty())
            sql += QLatin1Char(' ') + whereClause;
        return sql;
    }

    // "update or insert into <table> (...) values (...) matching (<key>)": the row by its key.
    QString updateOrInsertSql(const QString& table, const QString& matchingColumns) const
    {
        return insertSql(QStringLiteral("update or insert"), table, columns_)
            + QStringLiteral(" matching (%1)").arg(matchingColumns);
    }

    // Reads the current row of a statement that selected `selectList()` first.
    void read(const Statement& statement, Row& row) const
    {
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
            columns_[static_cast<std::size_t>(i)].read(statement, i, row);
    }

    // Runs a statement that selected `selectList()` first and reads its first row; none when it
    // has none. The rows are closed after.
    std::optional<Row> readFirst(Statement& statement) const
    {
        statement.execute();
        const ClosingRows closing(statement);
        if (!statement.next())
            return std::nullopt;
        Row row;
        read(statement, row);
        return row;
    }

    // Runs a statement that selected `selectList()` first and reads every row.
    std::vector<Row> readAll(Statement& statement) const
    {
        std::vector<Row> rows;
        readAll(statement, rows);
        return rows;
    }
    // The same into `rows`, which keep their storage: a long list read again takes no new memory.
    void readAll(Statement& statement, std::vector<Row>& rows) const
    {
        rows.clear();
        statement.execute();
        while (statement.next())
            read(statement, rows.emplace_back());
    }

    void bind(Statement& statement, const Row& row) const
    {
        for (const Column& column : columns_)
            statement.set(column.name, column.write(row));
    }

private:
    static QStringList names(const std::vector<Column>& columns)
    {
        QStringList list;
        for (const Column& column : columns)
            list << column.name;
        return list;
    }

    // `verb` is "insert" or "update or insert".
    static QString insertSql(const QString& verb, const QString& table, const std::vector<Column>& columns)
    {
        const QStringList list = names(columns);
        return QStringLiteral("%1 into %2 (%3) values (:%4)")
            .arg(verb, table, list.join(QStringLiteral(", ")), list.join(QStringLiteral(", :")));
    }

    static void readInto(const Statement& s, int i, QString& field) { if (!s.isNull(i)) field = s.getString(i); }
    static void readInto(const Statement& s, int i, int& field) { if (!s.isNull(i)) field = static_cast<int>(s.getInt(i)); }
    static void readInto(const Statement& s, int i, double& field) { if (!s.isNull(i)) field = s.getDouble(i); }
    static void readInto(const Statement& s, int i, Money& field) { if (!s.isNull(i)) field = s.getMoney(i); }
    static void readInto(const Statement& s, int i, QDate& field) { if (!s.isNull(i)) field = s.getDate(i); }
    static void readInto(const Statement& s, int i, QByteArray& field) { if (!s.isNull(i)) field = s.getBlob(i); }
    template <typename Field>
    static void readInto(const Statement& s, int i, std::optional<Field>& field)
    {
        field.reset();
        if (!s.isNull(i)) {
            Field value{};
            readInto(s, i, value);
            field = std::move(value);
        }
    }

    static Value toValue(const QString& field) { return field; }
    static Value toValue(int field) { return std::int64_t{field}; }
    static Value toValue(double field) { return field; }
    static Value toValue(Money field) { return field; }
    static Value toValue(const QDate& field) { return field.isValid() ? Value(field) : Value(std::monostate{}); }
    // A QByteArray field is a binary BLOB (an icon).
    static Value toValue(const QByteArray& field) { return Blob{field, false}; }
    template <typename Field>
    static Value toValue(const std::optional<Field>& field)
    {
        return field ? toValue(*field) : Value(std::monostate{});
    }

    template <typename Field>
    static bool isSetField(const Field&) { return true; }
    template <typename Field>
    static bool isSetField(const std::optional<Field>& field) { return field.has_value(); }

    std::vector<Column> columns_;
};

}  // namespace platform::db
