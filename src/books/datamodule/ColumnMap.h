#pragma once

#include "platform/db/Statement.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace books {

// Binds the columns of one table to the fields of a row struct, so that one list in the code
// gives the SELECT, INSERT and UPDATE statements and both directions of the mapping. Column names
// come only from these lists, never from input.
//
// Reading keeps a field's default when its column holds NULL, so a row struct that starts from
// the creation defaults never picks up a stale value.
template <typename Row>
class ColumnMap {
public:
    struct Column {
        QString name;
        std::function<void(const platform::db::Statement&, int, Row&)> read;
        std::function<platform::db::Value(const Row&)> write;
    };

    template <typename Field>
    ColumnMap& add(const char* name, Field Row::*member)
    {
        columns_.push_back({QString::fromLatin1(name),
                            [member](const platform::db::Statement& statement, int index, Row& row) {
                                readInto(statement, index, row.*member);
                            },
                            [member](const Row& row) { return toValue(row.*member); }});
        return *this;
    }

    // A field that is not a plain member (an element of an array).
    template <typename Access>
    ColumnMap& addAccess(QString name, Access access)
    {
        columns_.push_back({std::move(name),
                            [access](const platform::db::Statement& statement, int index, Row& row) {
                                readInto(statement, index, access(row));
                            },
                            [access](const Row& row) { return toValue(access(const_cast<Row&>(row))); }});
        return *this;
    }

    const std::vector<Column>& columns() const { return columns_; }

    QString selectList() const { return names().join(QStringLiteral(", ")); }

    QString insertSql(const QString& table) const
    {
        QStringList parameters;
        for (const Column& column : columns_)
            parameters << QLatin1Char(':') + column.name;
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, selectList(), parameters.join(QStringLiteral(", ")));
    }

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

    // Reads the current row of a statement that selected `selectList()` first.
    void read(const platform::db::Statement& statement, Row& row) const
    {
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
            columns_[static_cast<std::size_t>(i)].read(statement, i, row);
    }

    void bind(platform::db::Statement& statement, const Row& row) const
    {
        for (const Column& column : columns_)
            statement.set(column.name, column.write(row));
    }

private:
    QStringList names() const
    {
        QStringList list;
        for (const Column& column : columns_)
            list << column.name;
        return list;
    }

    static void readInto(const platform::db::Statement& s, int i, QString& field) { if (!s.isNull(i)) field = s.getString(i); }
    static void readInto(const platform::db::Statement& s, int i, int& field) { if (!s.isNull(i)) field = static_cast<int>(s.getInt(i)); }
    static void readInto(const platform::db::Statement& s, int i, double& field) { if (!s.isNull(i)) field = s.getDouble(i); }
    static void readInto(const platform::db::Statement& s, int i, platform::Money& field) { if (!s.isNull(i)) field = s.getMoney(i); }
    static void readInto(const platform::db::Statement& s, int i, std::optional<QString>& field)
    {
        field = s.isNull(i) ? std::nullopt : std::optional<QString>(s.getString(i));
    }
    static void readInto(const platform::db::Statement& s, int i, std::optional<int>& field)
    {
        field = s.isNull(i) ? std::nullopt : std::optional<int>(static_cast<int>(s.getInt(i)));
    }

    static platform::db::Value toValue(const QString& field) { return field; }
    static platform::db::Value toValue(int field) { return std::int64_t{field}; }
    static platform::db::Value toValue(double field) { return field; }
    static platform::db::Value toValue(platform::Money field) { return field; }
    static platform::db::Value toValue(const std::optional<QString>& field)
    {
        return field ? platform::db::Value(*field) : platform::db::Value(std::monostate{});
    }
    static platform::db::Value toValue(const std::optional<int>& field)
    {
        return field ? platform::db::Value(std::int64_t{*field}) : platform::db::Value(std::monostate{});
    }

    std::vector<Column> columns_;
};

}  // namespace books
