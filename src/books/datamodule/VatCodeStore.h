#pragma once

#include "books/ChartType.h"
#include "books/datamodule/DataRows.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// The VAT codes of the bookkeeping, in the table of its chart type.
class VatCodeStore {
public:
    explicit VatCodeStore(platform::db::Connection& connection) : connection_(connection) {}

    // Empty for a chart type without tables.
    std::vector<MwStRow> readMwSt(ChartType chartType);
    // Writes every column of the VAT row with this code; false when the chart type has no
    // tables or no row has the code.
    bool updateMwSt(ChartType chartType, const MwStRow& row);

private:
    platform::db::Connection& connection_;
};

}  // namespace books
