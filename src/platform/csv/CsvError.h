#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace platform::csv {

// Why a CSV file cannot be read, and where. The caller words it for the user.
enum class CsvFault {
    CannotOpen,      // `detail`: the system's reason
    Empty,           // no bytes (a byte-order mark alone counts as none)
    TooLarge,        // larger than `limit` bytes; not read
    BadEncoding,     // a UTF-16/32 byte-order mark, a NUL, a byte Windows-1252 leaves undefined, broken UTF-8
    UnclosedQuote,   // a quoted field runs to the end of the file
};

class CsvError : public std::runtime_error {
public:
    CsvError(CsvFault fault, int line = 0, int column = 0, std::int64_t limit = 0, QString detail = {});

    CsvFault fault() const { return fault_; }
    int line() const { return line_; }        // 1-based line of the file; 0 for the whole file
    int column() const { return column_; }    // 1-based field of that line; 0 for none
    std::int64_t limit() const { return limit_; }
    const QString& detail() const { return detail_; }

private:
    CsvFault fault_;
    int line_;
    int column_;
    std::int64_t limit_;
    QString detail_;
};

}  // namespace platform::csv
