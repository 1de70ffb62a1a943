#include "books/datamodule/ReportTables.h"

namespace books {

ReportTables::ReportTables(platform::db::Connection& connection)
    : InsertSWReportStatement(connection, QStringLiteral(
          "Insert Into SWReport Select * from SollWerte where Konto_Nr = :Konto_Nr"))
{
}

void ReportTables::InsertSWReport(int kontoNr)
{
    InsertSWReportStatement.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
}

}  // namespace books
