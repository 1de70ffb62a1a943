#pragma once

#include "platform/db/Statement.h"

namespace books {

// The scratch tables that reports fill before they print.
class ReportTables {
public:
    explicit ReportTables(platform::db::Connection& connection);

    // Copies the budget rows of one account into `SWReport`.
    void InsertSWReport(int kontoNr);

private:
    platform::db::Statement InsertSWReportStatement;
};

}  // namespace books
