#include "books/datamodule/TDataModule1.h"

namespace books {

TDataModule1::TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second)
    : QryBookingsTable(bookkeeping, QStringLiteral("Select * from Buchung"))
    , QryBookingPositions(bookkeeping, QStringLiteral("Select * from BookingPositions where Booking_Nr = :Buchung_Nr"))
    , bookkeeping_(bookkeeping)
    , second_(second)
    , accounts_(bookkeeping)
    , partners_(bookkeeping)
    , settingsRow_(bookkeeping)
    , vatCodes_(bookkeeping)
    , costs_(bookkeeping)
    , reports_(bookkeeping)
{
}

std::vector<MwStRow> TDataModule1::readMwSt(int kontenplanId)
{
    const std::optional<ChartType> chartType = chartTypeFromDatabase(kontenplanId);
    return chartType ? vatCodes_.readMwSt(*chartType) : std::vector<MwStRow>{};
}

bool TDataModule1::updateMwSt(int kontenplanId, const MwStRow& row)
{
    const std::optional<ChartType> chartType = chartTypeFromDatabase(kontenplanId);
    return chartType && vatCodes_.updateMwSt(*chartType, row);
}

}  // namespace books
