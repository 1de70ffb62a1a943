/*
 * Keeps the fault and where it lies; what() gives the same fixed text for every fault.
 */
#include "platform/csv/CsvError.h"

namespace platform::csv {

CsvError::CsvError(CsvFault fault, int line, int column, std::int64_t limit, QString detail)
    : std::runtime_error("CSV file refused")
    , fault_(fault)
    , line_(line)
    , column_(column)
    , limit_(limit)
    , detail_(std::move(detail))
{
}

}  // namespace platform::csv
