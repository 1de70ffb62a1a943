#pragma once

#include "platform/db/Statement.h"
#include "platform/db/Value.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace platform::db {
class Connection;
}

namespace posting {

// Inserts rows into one table, naming only the columns a row sets, so that the others keep their
// database defaults. One prepared statement per set of columns, reused for every row of that
// shape. Table and column names come from the code, never from data.
class RowInserter {
public:
    struct Column {
        const char* name;
        platform::db::Value value;
    };

    RowInserter(platform::db::Connection& connection, const char* table);

    void insert(const std::vector<Column>& columns);

private:
    platform::db::Connection& connection_;
    QString table_;
    std::map<QString, std::unique_ptr<platform::db::Statement>> statements_;
};

}  // namespace posting
