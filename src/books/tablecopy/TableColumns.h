#pragma once

#include "platform/db/SqlText.h"

#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// What kind of values a column holds; a column copies only into one of the same kind.
enum class ColumnKind { Exact, Float, Text, Date, Time, Timestamp, Blob, Boolean, Other };

// One stored column of a table as the database catalogue describes it.
struct TableColumn {
    QString name;              // as the catalogue holds it, e.g. "KONTO_NR"
    ColumnKind kind = ColumnKind::Other;
    int storageBits = 0;       // exact numbers: 16, 32 or 64
    int scale = 0;             // exact numbers: 0 or negative (-2 for NUMERIC(18,2))
    int characterLength = 0;   // texts
    bool notNull = false;
    bool hasDefault = false;   // a default value, or an identity that fills itself
};

// The stored columns of a table in their order, read from the catalogue of `connection`
// (computed columns are left out). Empty when the table does not exist. `table` is matched as
// the catalogue stores unquoted names, in upper case.
std::vector<TableColumn> readTableColumns(platform::db::Connection& connection, const QString& table);

// The column of that name, if the list has it.
const TableColumn* findColumn(const std::vector<TableColumn>& columns, const QString& name);

using platform::db::quotedIdentifier;

}  // namespace books
