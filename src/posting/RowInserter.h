#pragma once

#include "books/generators/Generators.h"
#include "platform/db/Statement.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace posting {

// Inserts rows into one table, naming only the columns a row sets, so that the others keep their
// database defaults. One prepared statement per set of columns, reused for every row of that
// shape. Table and column names come from the code, never from data: a shape is known by the
// addresses of its column names, which are literals of the caller.
class RowInserter {
public:
    struct Column {
        const char* name;
        platform::db::Value value;
    };

    RowInserter(platform::db::Connection& connection, const char* table);

    void insert(const std::vector<Column>& columns);
    // Inserts a row whose key column the statement itself draws from a generator, and returns
    // the key: one statement instead of a draw and an insert.
    std::int64_t insertWithKey(const char* keyColumn, books::Generator generator, const std::vector<Column>& columns);

private:
    struct Key {
        const char* column;
        books::Generator generator;
    };
    struct Shape {
        QStringList parameters;                       // the column names as the statement knows them
        std::unique_ptr<platform::db::Statement> statement;
    };

    platform::db::Statement& bound(const std::vector<Column>& columns, const std::optional<Key>& key);

    platform::db::Connection& connection_;
    QString table_;
    std::map<std::vector<const char*>, Shape> shapes_;
};

}  // namespace posting
